/*
 * Checks the defaults of the settings and the game state, the fixed array orders, the uniform draw
 * of ranks and the reading of levels from JSON. Apart from the defaults test, each test builds its
 * own RulesTestContent and compares results with the assets that it looks up there by name. Tests
 * that need further assets load them as JSON text into that content's database, so nothing they
 * add reaches another test.
 */
#include "game/shell/game_settings.h"

#include <array>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"
#include "testing/rules_test_content.h"

namespace Tessmor::Glimmerfold {
namespace {

TEST(GameSettingsTest, NewObjectsHaveTheirDefaults) {
  GameSettings settings;
  EXPECT_EQ(settings.scoringHandSize, 5);
  EXPECT_EQ(settings.defaultHandSize, 10);
  EXPECT_TRUE(settings.levels.empty());

  GameState state;
  EXPECT_EQ(state.currency1, 0);
  EXPECT_TRUE(state.numLevelsCompleted.IsEmpty());
  EXPECT_TRUE(state.unlockedJokers.IsEmpty());
  EXPECT_FALSE(state.vexAdConsent);
  EXPECT_FALSE(state.vexAnalyticsConsent);
  EXPECT_FALSE(state.onboardingLevelCompleted);
  EXPECT_TRUE(state.ScoringHands().empty());
}

TEST(GameSettingsTest, AsArrayGivesTheFixedOrder) {
  RulesTestContent content;
  auto hands = content.settings->scoringHands.AsArray();
  const char* order[] = {"straightFlush", "forOfAKind", "fullHouse", "flush",   "straight",
                         "threeOfAKind",  "twoPair",    "onePair",   "highCard"};
  // Stops the test on a wrong size, since the loop below indexes nine entries without a bounds
  // check.
  ASSERT_EQ(hands.size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(hands[i], content.Hand(order[i]));

  auto ranks = content.settings->ranks.AsArray();
  ASSERT_EQ(ranks.size(), 13u);
  EXPECT_EQ(ranks.front(), content.Rank("ace"));
  // Ace, king, queen and jack take indices 0 to 3, so the 10 is at index 4.
  EXPECT_EQ(ranks[4], content.Rank("rank10"));
  EXPECT_EQ(ranks.back(), content.Rank("rank2"));

  // An unset slot keeps its place as nullptr instead of being dropped: with only the flush set, it
  // is still at index 3.
  ScoringHandSettings empty;
  empty.flush = content.Hand("flush");
  auto partial = empty.AsArray();
  EXPECT_EQ(partial[0], nullptr);
  EXPECT_EQ(partial[3], content.Hand("flush"));
}

TEST(GameSettingsTest, AHandSlotMustHoldItsOwnKindOfHand) {
  RulesTestContent content;
  EXPECT_THROW(content.database.LoadTexts({{"other.json", R"({"$type": "GameSettings", "levels": ["level"],
      "symbols": [], "scoringHands": {"straightFlush": "flush"}, "ranks": {}})"}}),
               engine::AssetError);
}

TEST(GameSettingsTest, GetRandomPicksEveryRankUniformly) {
  RulesTestContent content;
  // A fixed seed for the shared generator makes the draws, and so the counts below, the same on
  // every run.
  engine::Random::InitState(7);
  std::map<RankAsset*, int> seen;
  const int draws = 13000;
  for (int i = 0; i < draws; ++i) {
    // Cleared on each pass so that a draw that sets nothing fails the check instead of counting
    // the previous rank again.
    RankAsset* rank = nullptr;
    content.settings->ranks.GetRandom(rank);
    ASSERT_NE(rank, nullptr);
    ++seen[rank];
  }
  EXPECT_EQ(seen.size(), 13u);
  for (const auto& [rank, count] : seen) {
    // 13000 draws over 13 ranks give 1000 expected each; the bounds allow 150 either way, about
    // five standard deviations (near 30).
    EXPECT_GT(count, 850) << rank->Label();
    EXPECT_LT(count, 1150) << rank->Label();
  }
}

TEST(GameSettingsTest, LevelAssetReadsItsStagesAndRewards) {
  RulesTestContent content;
  content.database.LoadTexts({{"deck.json", R"({"$type": "DeckAsset", "runeInfos": [], "label": "Deck"})"},
                              {"second.json", R"({"$type": "LevelAsset", "label": "Second",
      "stages": [{"$type": "FightStageSettings", "requiredPoints": 80, "damage": 12, "enemyPrefab": "Enemy"},
                 {"$type": "ShopStageSettings", "description": "A shop"}],
      "enemyHealthMultiplier": 0.25, "firstWinRewards": [{"$type": "DeckAsset", "asset": "deck"},
                                                          {"$type": "LevelAsset", "asset": "level"}]})"}});
  // The asset is found by its file name without the extension, not by its label "Second".
  auto* level = content.database.Find<LevelAsset>("second");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Stages().size(), 2u);
  EXPECT_EQ(level->Category(), "Level");
  EXPECT_EQ(level->EnemyHealthMultiplier(), 0.25f);
  // The JSON has no damage multiplier, so the member keeps its initial 0.
  EXPECT_EQ(level->EnemyDamageMultiplier(), 0.0f);
  ASSERT_EQ(level->FirstWinRewards().size(), 2u);
  EXPECT_EQ(level->FirstWinRewards()[0]->Category(), "Deck");
  EXPECT_EQ(level->FirstWinRewards()[1]->Label(), "");
  EXPECT_TRUE(level->RepeatedWinRewards().empty());

  // A fight that does not say how strong its enemy is has no required points.
  content.database.LoadTexts({{"unsaid.json", R"({"$type": "LevelAsset",
      "stages": [{"$type": "FightStageSettings"}]})"}});
  auto* unsaid = content.database.Find<LevelAsset>("unsaid");
  ASSERT_NE(unsaid, nullptr);
  ASSERT_EQ(unsaid->Stages().size(), 1u);
  // Stages are held through their base type, so the cast also proves that "$type" created a fight
  // stage.
  auto* fight = dynamic_cast<const FightStageSettings*>(unsaid->Stages()[0].get());
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->requiredPoints, 0);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
