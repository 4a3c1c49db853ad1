/*
 * Checks the board's cell layout, its rebuild on reactivation and the way a cell watches its rune.
 * The layout test runs once for each GridCase on a bare board. The rebuild test uses the full hand
 * rig, because the visuals must travel from the cells to the pool and back, while the cell test
 * needs just one cell and one rune.
 */
#include "game/play/hand/board_controller.h"

#include <gtest/gtest.h>

#include "game/testing/hand_test_rig.h"

namespace Tessmor::Glimmerfold {
namespace {

using hand_test::Rig;

// A board to build and the one cell of it to inspect: the cell at `index` must report
// `gridPosition`.
struct GridCase {
  glm::ivec2 size;
  float cellSize;
  int index;
  glm::ivec2 gridPosition;
};

class BoardGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(BoardGridTest, BuildsEveryCellAtItsGridPosition) {
  const GridCase c = GetParam();
  engine::testing::Harness harness;
  auto* cellTemplate = engine::TemplateAsset::Register("BoardTest.Cell", [](engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("Cell", parent);
    object->AddComponent<BoardCellController>();
    return object;
  });
  auto* object = engine::GameObject::Create("Board");
  // Kept inactive while the fields are set, since activation builds the grid from them.
  object->SetActive(false);
  object->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto* board = object->AddComponent<BoardController>();
  board->gridSize = c.size;
  board->cellSize = c.cellSize;
  board->cellPrefab = engine::Template<BoardCellController>(cellTemplate);
  object->SetActive(true);

  ASSERT_EQ(board->Cells().size(), static_cast<size_t>(c.size.x * c.size.y));
  BoardCellController* cell = board->Cells()[static_cast<size_t>(c.index)].Get();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Index(), c.index);
  EXPECT_EQ(cell->GridPosition(), c.gridPosition);
  EXPECT_EQ(cell->GetTransform().Parent(), &object->GetTransform());
  // The grid is centred on the board, and a cell's position is its middle, hence the half cell
  // added. For the 5 by 2 case at index 7: x = 1 + 2 - 2.5 + 0.5 = 1 and z = 3 + 1 - 1 + 0.5 =
  // 3.5.
  const glm::vec3 expected{1.0f + c.gridPosition.x * c.cellSize - c.size.x * c.cellSize * 0.5f + c.cellSize * 0.5f,
                           2.0f,
                           3.0f + c.gridPosition.y * c.cellSize - c.size.y * c.cellSize * 0.5f + c.cellSize * 0.5f};
  const glm::vec3 position = cell->GetTransform().Position();
  EXPECT_NEAR(position.x, expected.x, 1e-5f);
  EXPECT_NEAR(position.y, expected.y, 1e-5f);
  EXPECT_NEAR(position.z, expected.z, 1e-5f);
}

// Indices run along x first: 10 on the 3 by 4 board is 3 * 3 + 1, so column 1, row 3. The first
// and last cells and a board of a single cell are covered too.
INSTANTIATE_TEST_SUITE_P(Grids, BoardGridTest,
                         ::testing::Values(GridCase{{5, 2}, 1.0f, 7, {2, 1}}, GridCase{{5, 2}, 1.0f, 0, {0, 0}},
                                           GridCase{{5, 2}, 1.0f, 9, {4, 1}}, GridCase{{3, 4}, 0.5f, 10, {1, 3}},
                                           GridCase{{1, 1}, 2.0f, 0, {0, 0}}));

TEST(BoardControllerTest, AReactivatedBoardRebuildsItsCellsAndHandsTheRuneVisualsBackToThePool) {
  Rig rig;
  std::vector<RunePtr> runes;
  for (const char* rank : {"ace", "king", "queen"}) runes.push_back(rig.MakeRune(rig.content.Rank(rank)));
  rig.Bind(runes);
  rig.controller->DrawRunes().Forget();
  rig.harness.RunFor(1.0);
  std::vector<engine::Ref<RuneVisuals>> visuals;
  for (const RunePtr& rune : runes) visuals.emplace_back(rig.VisualsOf(rune));
  // A copy, because Cells() returns a reference to the vector that the rebuild refills.
  const std::vector<engine::Ref<BoardCellController>> oldCells = rig.board->Cells();

  // Switching the board on again runs CreateGrid, which releases the visuals before the old cells
  // go.
  rig.board->GetGameObject().SetActive(false);
  rig.board->GetGameObject().SetActive(true);
  rig.harness.StepFrames(3);

  ASSERT_EQ(rig.board->Cells().size(), 10u);
  for (const auto& cell : oldCells) EXPECT_FALSE(cell) << "the old cells are destroyed";
  for (const auto& cell : rig.board->Cells()) EXPECT_TRUE(cell);
  for (size_t i = 0; i < runes.size(); ++i) {
    ASSERT_TRUE(visuals[i]) << "visual " << i << " was destroyed with its cell";
    EXPECT_FALSE(visuals[i]->GetGameObject().ActiveSelf());
  }
  EXPECT_TRUE(rig.level->poolManager->activeItems.empty());

  // The next hand change lays the runes on the new cells again.
  rig.player->Deck().Draw(1);
  rig.harness.RunFor(1.0);
  for (size_t i = 0; i < runes.size(); ++i) {
    ASSERT_NE(runes[i]->Visuals(), nullptr);
    EXPECT_TRUE(runes[i]->Visuals()->GameObject().ActiveSelf());
    EXPECT_EQ(runes[i]->Visuals()->Owner(), runes[i].get());
    EXPECT_EQ(runes[i]->Visuals()->Transform().Parent(), &rig.board->Cells()[i]->GetTransform());
  }
}

TEST(BoardCellControllerTest, AnInactiveRuneLeavesTheSlotAtOnceAndAnActiveOneStaysUntilItIsDeactivated) {
  engine::testing::Harness harness;
  auto* cell = engine::GameObject::Create("Cell")->AddComponent<BoardCellController>();
  auto rune = std::make_shared<Rune>(Rune::RuneTypes::Normal);

  // A new rune's flag is false, so the slot lets it go inside SetValue.
  cell->Rune().SetValue(rune);
  EXPECT_EQ(cell->Rune().Value(), nullptr);

  rune->IsActive().SetValue(true);
  cell->Rune().SetValue(rune);
  EXPECT_EQ(cell->Rune().Value(), rune);
  rune->IsActive().SetValue(false);
  EXPECT_EQ(cell->Rune().Value(), nullptr);

  // A cell no longer watches a rune it let go.
  rune->IsActive().SetValue(true);
  // Cleared so that just the next flag change counts: a subscription left over would find the slot
  // empty and log the warning.
  harness.Logs().Clear();
  rune->IsActive().SetValue(false);
  EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Warning, "Rune is not set!"));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
