/*
 * Checks the grid arithmetic in both directions on small grids whose results can be worked out by
 * hand: index and position, cell centre and world position. A board component stands for grids
 * that live in a scene, where the transform takes part; a plain grid shows what remains without
 * one.
 */
#include "kit/grid/grid_utils.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "kit/grid/grid.h"

namespace Tessmor::Brackenkit {
namespace {

// Three columns and two rows, so valid indexes run from 0 to 5.
constexpr glm::ivec2 k3x2{3, 2};

TEST(GridUtilsTest, IndexTable) {
  struct Case {
    glm::ivec2 pos;
    bool inside;
    int index;
  };
  // Position (2, 1) gives 1 · 3 + 2 = 5.
  const Case cases[] = {
      {{0, 0}, true, 0},   {{2, 0}, true, 2},    {{0, 1}, true, 3},   {{2, 1}, true, 5},
      {{3, 0}, false, -1}, {{-1, 0}, false, -1}, {{0, 2}, false, -1}, {{0, -1}, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y);
    // Neither a valid index nor -1, so a failing call must have written its own value.
    int index = 99;
    EXPECT_EQ(GridUtils::GridPosToIndex(k3x2, c.pos, index), c.inside);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(GridUtils::IsInGrid(k3x2, c.pos), c.inside);
    if (c.inside) {
      EXPECT_EQ(GridUtils::IndexToGridPos(k3x2, c.index), c.pos);
    }
  }
  EXPECT_EQ(GridUtils::IndexToGridPos(glm::ivec2{5, 2}, 7), glm::ivec2(2, 1));
  // No bounds test on the way back.
  EXPECT_EQ(GridUtils::IndexToGridPos(k3x2, 7), glm::ivec2(1, 2));
}

TEST(GridUtilsTest, CellPositionTable) {
  struct Case {
    glm::ivec2 size;
    float cellSize;
    glm::ivec2 pos;
    bool inside;
    glm::vec3 centre;
  };
  // In the third case x is 2 - 3 + 1 = 0 and z is 0 - 2 + 1 = -1.
  const Case cases[] = {
      {k3x2, 1.0f, {0, 0}, true, {-1.0f, 0.0f, -0.5f}},
      {k3x2, 1.0f, {2, 1}, true, {1.0f, 0.0f, 0.5f}},
      {k3x2, 2.0f, {1, 0}, true, {0.0f, 0.0f, -1.0f}},
      {k3x2, 1.0f, {3, 1}, false, {0.0f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    glm::vec3 centre(9.0f);
    EXPECT_EQ(GridUtils::GetCellPosition(c.size, c.cellSize, c.pos, centre), c.inside);
    EXPECT_EQ(centre, c.centre);
  }
  EXPECT_EQ(GridUtils::Min(k3x2, 1.0f), glm::vec3(-1.5f, 0.0f, -1.0f));
}

struct Cell : ICell {
  int32_t index = 0;
  glm::ivec2 position{0};
  int32_t Index() const override { return index; }
  void SetIndex(int32_t value) override { index = value; }
  glm::ivec2 GridPosition() const override { return position; }
  void SetGridPosition(glm::ivec2 value) override { position = value; }
};

// A board component that is its own grid, as the rune board is.
class Board : public engine::Component, public IGrid<Cell> {
 public:
  std::vector<engine::Ref<Cell>> cells;
  const std::vector<engine::Ref<Cell>>& Cells() const override { return cells; }
  glm::ivec2 GridSize() const override { return {3, 2}; }
  float CellSize() const override { return 1.0f; }
  void CreateGrid(glm::ivec2, float) override {}
};

TEST(GridUtilsTest, GridLookupsAndWorldMapping) {
  engine::testing::Harness harness;
  auto* board = engine::GameObject::Create("Board")->AddComponent<Board>();
  // Sized once and not grown, so the addresses handed to the board stay valid.
  std::vector<Cell> storage(6);
  for (auto& cell : storage) board->cells.emplace_back(&cell);

  Cell* cell = nullptr;
  EXPECT_TRUE(GridUtils::GetCell<Cell>(*board, {2, 1}, cell));
  EXPECT_EQ(cell, &storage[5]);
  EXPECT_FALSE(GridUtils::GetCell<Cell>(*board, {3, 1}, cell));
  EXPECT_EQ(cell, nullptr);

  auto& transform = board->GetTransform();
  transform.SetPosition({10.0f, 2.0f, 0.0f});
  // Local corner (-1.5, 0, -1) moved by (10, 2, 0).
  EXPECT_EQ(GridUtils::Min<Cell>(*board), glm::vec3(8.5f, 2.0f, -1.0f));

  struct Case {
    glm::vec3 world;
    glm::ivec2 expected;
  };
  // Unrotated: a point above the board projects straight down first.
  const Case flat[] = {{{10.0f, 7.0f, 0.5f}, {1, 1}},
                       {{8.6f, 2.0f, -0.9f}, {0, 0}},
                       {{12.0f, 2.0f, 0.0f}, {3, 1}},
                       {{8.0f, -4.0f, 0.0f}, {-1, 1}}};
  // Counted from the corner (8.5, 2, -1): x 10 gives 1.5, so column 1; x 12 gives 3.5, so column
  // 3, outside and yet returned; x 8 gives -0.5, floored to -1.
  for (const auto& c : flat) {
    glm::ivec2 pos{};
    EXPECT_TRUE(GridUtils::WorldToGrid<Cell>(board, c.world, pos));
    EXPECT_EQ(pos, c.expected);
  }

  // Turned 90° about y: local x runs along world -z and local z along world +x.
  transform.SetPosition({0.0f, 0.0f, 0.0f});
  transform.SetEulerAngles({0.0f, 90.0f, 0.0f});
  glm::vec3 centre;
  // The centre is (1, 0, 0.5) in local space; the 3 added to the height below is removed by the
  // projection.
  ASSERT_TRUE(GridUtils::GetCellPosition<Cell>(*board, {2, 1}, centre));
  glm::ivec2 pos{};
  EXPECT_TRUE(
      GridUtils::WorldToGrid<Cell>(board, transform.TransformPoint(centre) + glm::vec3(0, 3, 0), pos));
  EXPECT_EQ(pos, glm::ivec2(2, 1));
  ASSERT_TRUE(GridUtils::GetCellPosition<Cell>(*board, {0, 1}, centre));
  EXPECT_TRUE(GridUtils::WorldToGrid<Cell>(board, transform.TransformPoint(centre), pos));
  EXPECT_EQ(pos, glm::ivec2(0, 1));
}

TEST(GridUtilsTest, PlainGridsAreNotSceneComponents) {
  Grid<> grid({2, 2}, 1.0f);
  EXPECT_EQ(grid.Cells().size(), 4u);
  EXPECT_THROW(grid.CreateGrid({1, 1}, 1.0f), std::logic_error);
  // Starts off zero to show that the position is reset even when the call fails.
  glm::ivec2 pos{5, 5};
  EXPECT_FALSE(GridUtils::WorldToGrid<ICell>(&grid, {0, 0, 0}, pos));
  EXPECT_EQ(pos, glm::ivec2(0, 0));
  // A null grid fails the component cast in the same way.
  EXPECT_FALSE(GridUtils::WorldToGrid<ICell>(nullptr, {0, 0, 0}, pos));
  // No transform is applied: -2 · 1 / 2 = -1 on both axes.
  EXPECT_EQ(GridUtils::Min<ICell>(grid), glm::vec3(-1.0f, 0.0f, -1.0f));
}

}  // namespace
}  // namespace Tessmor::Brackenkit
