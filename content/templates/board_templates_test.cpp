/*
 * Checks the board's size rule by itself, then builds a real hand from the loaded game content and
 * checks its cells, its orientation and the links between its controllers.
 */
#include "content/templates/board_templates.h"

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/shell/game_settings.h"

namespace Tessmor::Glimmerfold {
namespace {

// The cases sit on both sides of each multiple of five. A hand of 13 gives (13 + 4) / 5 = 3 rows
// in whole numbers, and 0 is raised to 1, so there is always one row.
TEST(BoardTemplates, TheBoardHasARowForEveryFiveRunesOfTheLargestHand) {
  const std::pair<int32_t, glm::ivec2> cases[] = {{0, {5, 1}}, {1, {5, 1}}, {5, {5, 1}}, {6, {5, 2}},
                                                  {10, {5, 2}}, {13, {5, 3}}, {15, {5, 3}}, {16, {5, 4}}};
  for (const auto& [hand, grid] : cases) EXPECT_EQ(board::GridSizeFor(hand), grid) << hand;
}

TEST(BoardTemplates, TheFightsBoardHoldsTheLargestHandTheContentAllows) {
  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameSettings* settings = LoadGameContent(database);
  // BuildHand finds the cell template by name, so it has to be registered first.
  RegisterBoardTemplates();
  const int32_t largest = MaxHandSize(database, *settings);

  auto* root = engine::GameObject::Create("Fight");
  HandParts hand = BuildHand(root, largest);

  ASSERT_TRUE(hand.board);
  // At least, not exactly: the last row is always filled up to five cells.
  EXPECT_GE(static_cast<int32_t>(hand.board->Cells().size()), largest);
  for (const auto& cell : hand.board->Cells()) {
    ASSERT_TRUE(cell);
    // Every cell stands upright in front of the camera, in the hand's plane.
    const glm::vec3 up = cell->GetTransform().Up();
    // The hand's turn of -90 degrees about x and the cell's 90 cancel out.
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_NEAR(cell->GetTransform().Position().z, hand.handContainer->Position().z, 1e-5f);
  }
  EXPECT_NEAR(hand.handContainer->Up().z, -1.0f, 1e-5f) << "the hand faces the camera, which looks along +z";
  EXPECT_EQ(hand.deckController->board, hand.board);
  EXPECT_EQ(hand.playerController->deckController, hand.deckController);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
