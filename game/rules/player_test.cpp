/*
 * Drives a Player over a six-rune deck, three kings and three 2s, through drawing, discarding,
 * selecting and levelling. The fixture fills the draw pile and gives stats with a hand size of 4,
 * so a test starts with an empty hand and must draw before it can discard. Selecting runes
 * triggers the score search, whose outcome is read from the player's ScoreInfo, and refusals are
 * checked through the log capture.
 */
#include "game/rules/player.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/rules/deck_asset.h"
#include "game/rules/entity_stats.h"
#include "testing/rules_test_content.h"

namespace Tessmor::Glimmerfold {
namespace {

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    content.database.LoadTexts({{"deck.json", R"({"$type": "DeckAsset", "runeInfos": [
        {"rank": "king", "symbols": [{"count": 3, "element": "fire"}]},
        {"rank": "rank2", "symbols": [{"count": 3, "element": "ward"}]}]})"}});
    player = std::make_shared<Player>();
    player->Deck().FromAsset(content.database.Find<DeckAsset>("deck"));
    player->Deck().ClearAndInitDrawPile();
    stats = std::make_shared<Stages::EntityStats>();
    stats->HandSize().SetValue(4);
    player->SetStats(stats);
  }

  // Members are destroyed in reverse order: the fixture lets go of the player before the content
  // whose assets it uses, and the log capture outlasts both.
  engine::LogCapture logs;
  RulesTestContent content;
  std::shared_ptr<Player> player;
  std::shared_ptr<Stages::EntityStats> stats;
};

TEST_F(PlayerTest, DrawFillsTheHandUpToTheHandSize) {
  EXPECT_TRUE(player->Draw());
  EXPECT_EQ(player->Deck().ActiveRunes().Count(), 4);
  EXPECT_FALSE(player->Draw());  // full hand: nothing drawn
  EXPECT_EQ(player->Deck().ActiveRunes().Count(), 4);

  // Four of the six runes are in hand, so a hand size of 10 is out of reach; a partial draw of two
  // still returns true.
  stats->HandSize().SetValue(10);
  EXPECT_TRUE(player->Draw());  // only two left
  EXPECT_EQ(player->Deck().ActiveRunes().Count(), 6);
  EXPECT_FALSE(player->Draw());  // empty draw pile
}

TEST_F(PlayerTest, DrawWithoutStatsDrawsNothing) {
  player->SetStats(nullptr);
  EXPECT_FALSE(player->Draw());
  EXPECT_TRUE(player->Deck().ActiveRunes().IsEmpty());
}

TEST_F(PlayerTest, DiscardSelectedDiscardsInOrderAndEmptiesTheSelection) {
  player->Draw();
  auto hand = player->Deck().ActiveRunes().ToVector();
  // Selected against the hand's order, so the discard pile shows which of the two orders is
  // followed.
  player->SelectedRunes().Add(hand[2]);
  player->SelectedRunes().Add(hand[0]);
  player->DiscardSelected();
  EXPECT_EQ(player->SelectedRunes().Count(), 0);
  ASSERT_EQ(player->Deck().DiscardPile().Count(), 2);
  EXPECT_EQ(player->Deck().DiscardPile()[0], hand[2]);
  EXPECT_EQ(player->Deck().DiscardPile()[1], hand[0]);

  // Runes no longer in the hand only bring the deck's warnings.
  player->SelectedRunes().Add(hand[2]);
  player->DiscardSelected();
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Rune already discarded"));
}

TEST_F(PlayerTest, SelectionChangesRerunTheSearch) {
  // Taken straight from the deck without drawing: the search looks at the selection, whether or
  // not its runes are in the hand.
  const auto& kings = player->Deck().Runes();
  player->SelectedRunes().Add(kings[0]);
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->ScoringHand(), content.Hand("highCard"));
  player->SelectedRunes().Add(kings[1]);
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->ScoringHand(), content.Hand("onePair"));
  player->SelectedRunes().Clear();
  EXPECT_EQ(player->PlayerScoringHand().ScoreInfo()->ScoringHand(), nullptr);
}

TEST_F(PlayerTest, HandLevels) {
  ScoringHandAsset* pair = content.Hand("onePair");
  EXPECT_EQ(player->GetScoringHandLevel(pair), 0);
  player->LevelUpScoringHand(pair);
  player->LevelUpScoringHand(pair);
  EXPECT_EQ(player->GetScoringHandLevel(pair), 2);
  EXPECT_EQ(player->ScoringHandLevels().at(pair), 2);
}

TEST_F(PlayerTest, DestroyingThePlayerEndsTheScoreStream) {
  bool completed = false;
  auto subscription =
      player->PlayerScoringHand().ScoreChanged().Subscribe([](ScoreInfo*) {}, [&] { completed = true; });
  // The fixture holds the only lasting reference to the player, so this runs its destructor.
  player.reset();
  EXPECT_TRUE(completed);
}

TEST_F(PlayerTest, WithoutAGameStateTheSearchFindsNoHand) {
  // Withdrawn before the second player is made, so that player never has a state to find; its king
  // would otherwise count as a high card.
  Brackenkit::ServiceLocator::RemoveService(&content.state);
  auto lonely = std::make_shared<Player>();
  lonely->SelectedRunes().Add(content.Make(content.fire, "king"));
  EXPECT_EQ(lonely->PlayerScoringHand().ScoreInfo()->ScoringHand(), nullptr);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Info, "No scoring hand"));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
