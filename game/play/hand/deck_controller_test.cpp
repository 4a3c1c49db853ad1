/*
 * Drives draws, discards and merges through a test rig and reads back what reached the board:
 * parents, positions, log lines, haptics and sounds. A test binds a chosen list of runes, starts a
 * draw and then advances the rig's clock, since slides and fly-ins only progress while harness
 * time runs. Log lines and haptics pile up, so a test that counts them for a later step clears
 * them first.
 */
#include "game/play/hand/deck_controller.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/testing/hand_test_rig.h"

namespace Tessmor::Glimmerfold {
namespace {

using hand_test::Rig;

class DeckControllerTest : public ::testing::Test {
 protected:
  Rig rig;

  // Returned runes keep the order of the ranks given, so a test can follow one by its index after
  // the hand has sorted itself.
  std::vector<RunePtr> Runes(std::initializer_list<const char*> ranks) {
    std::vector<RunePtr> runes;
    for (const char* rank : ranks) runes.push_back(rig.MakeRune(rig.content.Rank(rank)));
    return runes;
  }
  // Compares the whole message, so rewording it in the code under test drops this count to zero.
  size_t CreatingLogs() const {
    const auto messages = rig.harness.Logs().Messages(engine::LogLevel::Info);
    return static_cast<size_t>(std::count(messages.begin(), messages.end(), "Creating visuals"));
  }
  size_t Haptics() const { return engine::Haptics::Played().size(); }
  // Every rune of the hand lies on the cell of its index.
  void ExpectLaidInHandOrder() {
    const auto hand = rig.player->Deck().ActiveRunes().ToVector();
    for (size_t i = 0; i < hand.size(); ++i) {
      // A failed ASSERT leaves only this helper; the calling test carries on.
      ASSERT_NE(hand[i]->Visuals(), nullptr) << "rune " << i;
      EXPECT_EQ(hand[i]->Visuals()->Transform().Parent(), &rig.board->Cells()[i]->GetTransform()) << "rune " << i;
    }
  }
};

TEST_F(DeckControllerTest, FiveRunesDrawnInOneFrameFlyInWithOneSoundAndSortSilently) {
  const auto runes = Runes({"rank5", "ace", "rank9", "king", "rank2"});
  rig.Bind(runes);
  engine::Haptics::ClearPlayed();
  rig.controller->DrawRunes().Forget();

  // No frame has been stepped yet: the first round of drawing runs inside the call, before its
  // first wait.
  EXPECT_EQ(rig.deck->RuneVisuals().size(), 5u);
  EXPECT_EQ(CreatingLogs(), 5u);
  EXPECT_EQ(Haptics(), 5u);
  EXPECT_TRUE(std::all_of(engine::Haptics::Played().begin(), engine::Haptics::Played().end(),
                          [](engine::HapticPreset p) { return p == engine::HapticPreset::Soft; }));
  rig.harness.Step();
  // Five haptics but a single playing sound.
  EXPECT_EQ(Rig::Playing("HandTest.Draw"), 1);

  // Sorted: ace, king, 9, 5, 2, each on its cell, grown, turned face up and centred once the tweens end.
  const auto hand = rig.player->Deck().ActiveRunes().ToVector();
  EXPECT_EQ(hand, (std::vector<RunePtr>{runes[1], runes[3], runes[2], runes[0], runes[4]}));
  ExpectLaidInHandOrder();
  rig.harness.RunFor(0.7);
  for (const RunePtr& rune : hand) {
    engine::Transform& t = rune->Visuals()->Transform();
    EXPECT_LT(glm::length(t.LocalPosition()), 1e-4f);
    EXPECT_LT(glm::length(t.LocalScale() - glm::vec3(1.0f)), 1e-4f);
    EXPECT_LT(glm::length(t.LocalEulerAngles()), 1e-2f);
  }
  // Unchanged counts show that sorting moved existing visuals and announced nothing again.
  EXPECT_EQ(CreatingLogs(), 5u);
  EXPECT_EQ(Haptics(), 5u);
}

TEST_F(DeckControllerTest, ARuneThatChangesIndexSlidesToItsNewCellWithTheSameVisual) {
  const auto runes = Runes({"ace", "queen", "rank5", "king"});
  // A hand of three leaves the king undrawn. Once the size is four it sorts in behind the ace,
  // pushing the queen from index 1 to 2 and the 5 from 2 to 3.
  rig.controller->Stats()->HandSize().SetValue(3);
  rig.Bind(runes);
  rig.controller->DrawRunes().Forget();
  rig.harness.RunFor(1.0);
  IVisuals* queen = runes[1]->Visuals();
  // Taken in world space, because the local position changes meaning when the parent cell does.
  const glm::vec3 queenAt = queen->Transform().Position();
  engine::Haptics::ClearPlayed();
  rig.harness.Logs().Clear();

  rig.controller->Stats()->HandSize().SetValue(4);
  rig.controller->DrawRunes().Forget();

  EXPECT_EQ(CreatingLogs(), 1u);
  EXPECT_EQ(Haptics(), 1u);
  EXPECT_EQ(runes[1]->Visuals(), queen);
  ExpectLaidInHandOrder();
  // Kept where it was in the world, then slid over half a second.
  EXPECT_LT(glm::length(queen->Transform().Position() - queenAt), 1e-4f);
  // Halfway through the half-second slide the queen must still be off centre; 0.25 + 0.3 = 0.55 s
  // is past its end.
  rig.harness.RunFor(0.25);
  EXPECT_GT(glm::length(queen->Transform().LocalPosition()), 1e-3f);
  rig.harness.RunFor(0.3);
  EXPECT_LT(glm::length(queen->Transform().LocalPosition()), 1e-4f);
}

TEST_F(DeckControllerTest, ADiscardReturnsItsVisualAndTheLaterRunesMoveDownOneCell) {
  const auto runes = Runes({"ace", "king", "queen"});
  rig.Bind(runes);
  rig.controller->DrawRunes().Forget();
  rig.harness.RunFor(1.0);
  // Held by a Ref so that the check further down can tell a pooled visual from a destroyed one.
  engine::Ref<IVisuals> discarded(runes[1]->Visuals());
  IVisuals* queen = runes[2]->Visuals();
  rig.harness.Logs().Clear();

  rig.player->Deck().Discard(runes[1]);

  EXPECT_FALSE(discarded->GameObject().ActiveSelf());
  EXPECT_EQ(discarded->Owner(), nullptr);
  EXPECT_EQ(rig.deck->RuneVisuals().size(), 2u);
  EXPECT_EQ(queen->Transform().Parent(), &rig.board->Cells()[1]->GetTransform());
  EXPECT_EQ(CreatingLogs(), 0u);
  rig.harness.StepFrames(3);
  EXPECT_TRUE(discarded) << "pooled, not destroyed";
  EXPECT_EQ(rig.level->poolManager->activeItems.count(discarded->GameObject().GetInstanceID()), 0u);
}

// Builds its own rig, since the cap needs a 2 x 2 board: six runes are asked for, four fit.
TEST(DeckControllerCapTest, AHandLargerThanTheBoardIsCappedAtTheCellCount) {
  Rig small({2, 2});
  std::vector<RunePtr> runes;
  for (const char* rank : {"ace", "king", "queen", "jack", "rank10", "rank9"})
    runes.push_back(small.MakeRune(small.content.Rank(rank)));
  small.controller->Stats()->HandSize().SetValue(6);
  small.Bind(runes);
  small.controller->DrawRunes().Forget();

  EXPECT_TRUE(small.harness.Logs().Contains(engine::LogLevel::Warning, "larger than the board"));
  // The stat itself is lowered from 6 to 4, not just the number of runes drawn.
  EXPECT_EQ(small.controller->Stats()->HandSize().Value(), 4);
  EXPECT_EQ(small.player->Deck().ActiveRunes().Count(), 4);
  EXPECT_EQ(small.deck->RuneVisuals().size(), 4u);
}

TEST_F(DeckControllerTest, MergeRaisesTheTargetAndUsesUpTheSource) {
  const auto runes = Runes({"ace", "king"});
  rig.Bind(runes);
  rig.controller->DrawRunes().Forget();
  rig.harness.RunFor(1.0);
  // Starts the source as active, so that finding it inactive afterwards proves the merge changed
  // it.
  runes[0]->IsActive().SetValue(true);

  rig.deck->MergeRunes(runes[0], runes[1]);

  EXPECT_EQ(runes[1]->Level().Value(), 1);
  EXPECT_EQ(runes[0]->Visuals(), nullptr);
  EXPECT_FALSE(runes[0]->isActive());
  EXPECT_TRUE(rig.player->Deck().RemovedRunes().Contains(runes[0]));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
