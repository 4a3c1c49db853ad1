/*
 * Checks the joker hooks with traced and real effects, the price copy, joker identity, and the
 * reading of effects from JSON. The fixture builds assets whose effects write their name and the
 * game time into one shared trace, and ScorePlay drives the hooks in the order of a play. The play
 * with waits is stepped by the harness until it is done; other hook calls are checked right after
 * they return, as none of them reaches a wait. Jokers hold their asset by raw pointer, so each
 * asset is kept alive for as long as its jokers are used.
 */
#include "game/rules/joker.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/tasks/awaitables.h"
#include "engine/testing/harness.h"
#include "game/rules/add_mult_to_hand_effect.h"
#include "game/rules/add_mult_to_symbol_effect.h"
#include "game/rules/add_power_to_symbol_effect.h"
#include "game/rules/add_score_to_rune_with_rank_effect.h"
#include "game/rules/entity_stats.h"
#include "game/rules/heal_after_damage_dealt_effect.h"
#include "game/rules/i_hand_effect.h"
#include "game/rules/i_rune_effect.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "testing/rules_test_content.h"
#include "game/rules/score_info.h"
#include "game/rules/stats_effect.h"

namespace Tessmor::Glimmerfold {
namespace {

// Where each effect ran, and at what game time.
struct Trace {
  // Note appends to both lists together, so an index means the same call in each.
  std::vector<std::string> calls;
  std::vector<double> times;
  void Note(const std::string& call) {
    calls.push_back(call);
    times.push_back(engine::Time::Now());
  }
};

// Notes its name and the rune's rank, such as "A.rune0:king", and finishes at once, so a gap
// between two notes comes from the asset's own wait. It needs a rune that is not null and a trace
// that outlives it.
class TracedRuneEffect : public IRuneEffect {
 public:
  TracedRuneEffect(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  engine::Task<> EvaluateRune(std::shared_ptr<Player>, std::shared_ptr<ScoreInfo>, RunePtr rune) override {
    trace_.Note(name_ + ":" + rune->Rank().Value()->Label());
    return engine::Task<>::CompletedTask();
  }

 private:
  Trace& trace_;
  std::string name_;
};

// Notes its name alone, since a hand effect is given no rune.
class TracedHandEffect : public IHandEffect {
 public:
  TracedHandEffect(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  engine::Task<> EvaluateHand(std::shared_ptr<Player>, std::shared_ptr<ScoreInfo>) override {
    trace_.Note(name_);
    return engine::Task<>::CompletedTask();
  }

 private:
  Trace& trace_;
  std::string name_;
};

class JokerTest : public ::testing::Test {
 protected:
  // Numbers the effects from 0: TracedJoker("A", 2, 1) makes A.rune0, A.rune1 and A.hand0. The
  // caller must keep the returned pointer while a Joker uses the asset.
  std::shared_ptr<JokerAsset> TracedJoker(const std::string& name, int runeEffects, int handEffects) {
    auto asset = std::make_shared<JokerAsset>();
    for (int i = 0; i < runeEffects; ++i)
      asset->runeEffects.push_back(
          std::make_unique<TracedRuneEffect>(trace, name + ".rune" + std::to_string(i)));
    for (int i = 0; i < handEffects; ++i)
      asset->handEffects.push_back(
          std::make_unique<TracedHandEffect>(trace, name + ".hand" + std::to_string(i)));
    return asset;
  }

  // Plays the hooks as a play does: every joker's rune effects per rune, then every joker's hand effects.
  static engine::Task<> ScorePlay(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                                  std::vector<RunePtr> runes) {
    // The runes are the outer loop, so every joker is done with the king before any sees the
    // queen. The coroutine takes its parameters by value because it outlives the call, and
    // references could dangle across a wait.
    for (const RunePtr& rune : runes)
      for (const auto& joker : player->Jokers().Items().ToVector())
        co_await joker->EvaluateRune(player, hand, rune);
    for (const auto& joker : player->Jokers().Items().ToVector())
      co_await joker->EvaluateHandCompleted(player, hand);
  }

  // Declared first, so it is constructed before the content and the trace and destroyed after
  // them.
  engine::testing::Harness harness;
  RulesTestContent content;
  Trace trace;
};

TEST_F(JokerTest, HooksRunInJokerOrderWithATenthOfASecondAfterEachRuneEffect) {
  auto first = TracedJoker("A", 2, 1);
  auto second = TracedJoker("B", 1, 1);
  auto player = std::make_shared<Player>();
  player->AddJoker(std::make_shared<Joker>(first.get()));
  player->AddJoker(std::make_shared<Joker>(second.get()));
  std::vector<RunePtr> runes = {content.Make(content.fire, "king"), content.Make(content.ward, "queen")};

  // Times are compared as differences from this moment, so the clock need not start at 0.
  const double start = engine::Time::Now();
  engine::Task<> play = ScorePlay(player, player->PlayerScoringHand().ScoreInfo(), runes);
  ASSERT_TRUE(harness.RunUntil([&] { return play.IsDone(); }, 600));
  ASSERT_TRUE(play.Succeeded());

  EXPECT_EQ(trace.calls,
            (std::vector<std::string>{"A.rune0:king", "A.rune1:king", "B.rune0:king", "A.rune0:queen",
                                      "A.rune1:queen", "B.rune0:queen", "A.hand0", "B.hand0"}));
  // Three rune effects per rune, each followed by 0.1 s; hand effects wait for nothing.
  const double expected[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.6};
  // A wait can end only when the harness advances time, so each note may be off by one step.
  for (size_t i = 0; i < trace.times.size(); ++i)
    EXPECT_NEAR(trace.times[i] - start, expected[i], harness.Delta() + 1e-6) << trace.calls[i];
  // Exact, unlike the checks above: no time may pass between the two hand effects.
  EXPECT_EQ(trace.times[6], trace.times[7]);
}

// With an empty list the loop body, and so the wait, is never reached, and the task is done on
// return. The two calls in the trace come from the hand effects, which also ran before their task
// was returned.
TEST_F(JokerTest, AJokerWithoutRuneEffectsCompletesAtOnce) {
  auto asset = TracedJoker("A", 0, 2);
  Joker joker(asset.get());
  auto player = std::make_shared<Player>();
  EXPECT_TRUE(
      joker.EvaluateRune(player, player->PlayerScoringHand().ScoreInfo(), content.Make(content.fire, "king"))
          .IsDone());
  EXPECT_TRUE(joker.EvaluateHandCompleted(player, player->PlayerScoringHand().ScoreInfo()).IsDone());
  EXPECT_EQ(trace.calls.size(), 2u);
}

// The effect throws inside the asset's coroutine, so the exception is kept in the task instead of
// reaching the caller, and Result rethrows it.
TEST_F(JokerTest, AFailingEffectFailsTheHooksTask) {
  class Throwing : public IRuneEffect {
   public:
    engine::Task<> EvaluateRune(std::shared_ptr<Player>, std::shared_ptr<ScoreInfo>, RunePtr) override {
      throw std::runtime_error("broken effect");
    }
  };
  JokerAsset asset;
  asset.runeEffects.push_back(std::make_unique<Throwing>());
  auto player = std::make_shared<Player>();
  // The temporary Joker is gone after this statement, which does no harm because the task belongs
  // to the asset's coroutine. The rune may be null here only because Throwing never looks at it.
  engine::Task<> task = Joker(&asset).EvaluateRune(player, player->PlayerScoringHand().ScoreInfo(), nullptr);
  EXPECT_TRUE(task.Failed());
  EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(JokerTest, AJokerCopiesItsPriceAndIsComparedByIdentity) {
  JokerAsset asset;
  // Set before the jokers are made, because they copy the price in their constructor.
  asset.costCurrency1 = 6;
  auto a = std::make_shared<Joker>(&asset);
  auto b = std::make_shared<Joker>(&asset);
  EXPECT_EQ(a->costCurrency1, 6);
  EXPECT_EQ(asset.Category(), "Joker");
  auto player = std::make_shared<Player>();
  // The same joker is refused the second time while its twin from the same asset goes in. With
  // null refused too, four calls leave two jokers.
  EXPECT_TRUE(player->AddJoker(a));
  EXPECT_FALSE(player->AddJoker(a));
  EXPECT_TRUE(player->AddJoker(b));
  EXPECT_FALSE(player->AddJoker(nullptr));
  EXPECT_EQ(player->Jokers().Count(), 2);
}

TEST_F(JokerTest, RuneAndHandEffectsChangeTheScore) {
  auto player = std::make_shared<Player>();
  auto hand = player->PlayerScoringHand().ScoreInfo();
  RunePtr queen = content.Make(content.fire, "queen");
  RunePtr king = content.Make(content.ward, "king");
  hand->SetRunes({queen, king});
  hand->SetMultiplier(2);

  // These effects are called directly rather than through an asset, so no 0.1 s wait follows them
  // and each task is done on return.
  AddPowerToSymbolEffect power;
  power.value = 3;
  AddMultToSymbolEffect multPerRune;
  multPerRune.value = 0.5f;
  AddScoreToRuneWithRankEffect royal;
  royal.score = 8;
  royal.ranks = {content.Rank("queen")};
  AddMultToHandEffect multPerHand;
  multPerHand.value = 1;

  for (const RunePtr& rune : {queen, king}) {
    EXPECT_TRUE(power.EvaluateRune(player, hand, rune).IsDone());
    EXPECT_TRUE(multPerRune.EvaluateRune(player, hand, rune).IsDone());
    EXPECT_TRUE(royal.EvaluateRune(player, hand, rune).IsDone());
  }
  EXPECT_TRUE(multPerHand.EvaluateHand(player, hand).IsDone());
  EXPECT_EQ(*hand->RuneScores().Find(queen), 3.0f + 8.0f);
  EXPECT_EQ(*hand->RuneScores().Find(king), 3.0f);  // only queens earn the rank bonus
  // The rune effect adds 0.5 for each of the two runes and the hand effect adds 1 once, so 2
  // becomes 4.
  EXPECT_EQ(hand->Multiplier(), 2.0f + 0.5f + 0.5f + 1.0f);
}

// One effect adds first and multiplies afterwards: (200 + 50) * 1.5 = 375, where the other order
// would give 350. The second effect starts from the first one's result: (375 + 50) * 1.5 = 637.5,
// while the hand size goes from 10 to 12 to 14.
TEST_F(JokerTest, StatsEffectsCompoundOnTheMaximumAndLeaveHealth) {
  auto asset = std::make_shared<JokerAsset>();
  for (int i = 0; i < 2; ++i) {
    auto effect = std::make_unique<StatsEffect>();
    effect->addMaxHealth = 50;
    effect->maxHealthMultiplier = 0.5f;
    effect->handSize = 2;
    asset->statsEffects.push_back(std::move(effect));
  }
  auto stats = std::make_shared<Stages::EntityStats>();
  stats->MaxHealth().SetValue(200);
  stats->Health().SetValue(120);
  stats->HandSize().SetValue(10);
  StatsEffect single;
  single.addMaxHealth = 50;
  single.maxHealthMultiplier = 0.5f;
  single.handSize = 2;
  EXPECT_TRUE(single.Apply(stats).IsDone());
  EXPECT_EQ(stats->MaxHealth().Value(), 375.0f);
  EXPECT_EQ(stats->HandSize().Value(), 12);

  // Undoes the single effect so that the joker's two effects start from the same values. Health is
  // not reset, because it must still be 120 at the end.
  stats->MaxHealth().SetValue(200);
  stats->HandSize().SetValue(10);
  EXPECT_TRUE(Joker(asset.get()).EvaluateStatsEffects(stats).IsDone());
  EXPECT_EQ(stats->MaxHealth().Value(), 637.5f);
  EXPECT_EQ(stats->HandSize().Value(), 14);
  EXPECT_EQ(stats->Health().Value(), 120.0f);
}

// Half of the 100 damage is healed, so 180 becomes 230 although the maximum is 200. The shield of
// 30 and the health of 20 do not enter the sum.
TEST_F(JokerTest, HealingAfterDamageMayPassTheMaximum) {
  JokerAsset asset;
  auto heal = std::make_unique<HealAfterDamageDealtEffect>();
  heal->healPercentage = 0.5f;
  asset.afterPlayerActionEffects.push_back(std::move(heal));
  auto stats = std::make_shared<Stages::EntityStats>();
  stats->MaxHealth().SetValue(200);
  stats->Health().SetValue(180);
  EXPECT_TRUE(Joker(&asset).EvaluateAfterPlayerActionEffects(stats, 100, 30, 20).IsDone());
  EXPECT_EQ(stats->Health().Value(), 230.0f);
}

// Each "$type" names the class to build, so the casts check that the right effect landed under the
// right hook. Rank names must resolve to the same asset pointers that the test content returns, in
// the listed order.
TEST_F(JokerTest, EffectsReadFromContentFiles) {
  content.database.LoadTexts({{"jokers/combo.json", R"({"$type": "JokerAsset", "label": "Combo",
      "runeEffects": [{"$type": "AddScoreToRuneWithRankEffect", "score": 4, "ranks": ["queen", "jack"]}],
      "handEffects": [{"$type": "AddMultToHandEffect", "value": 1.5}],
      "statsEffects": [{"$type": "StatsEffect", "addMaxHealth": 10, "maxHealthMultiplier": 0, "handSize": 1}],
      "afterPlayerActionEffects": [{"$type": "HealAfterDamageDealtEffect", "healPercentage": 0.1}],
      "costCurrency1": 5})"}});
  auto* combo = content.database.Find<JokerAsset>("combo");
  ASSERT_NE(combo, nullptr);
  // An empty list makes at(0) throw, which fails the test instead of reading past the end.
  auto* rankEffect = dynamic_cast<AddScoreToRuneWithRankEffect*>(combo->runeEffects.at(0).get());
  ASSERT_NE(rankEffect, nullptr);
  EXPECT_EQ(rankEffect->ranks, (std::vector<RankAsset*>{content.Rank("queen"), content.Rank("jack")}));
  EXPECT_EQ(dynamic_cast<AddMultToHandEffect*>(combo->handEffects.at(0).get())->value, 1.5f);
  EXPECT_EQ(dynamic_cast<StatsEffect*>(combo->statsEffects.at(0).get())->handSize, 1);
  EXPECT_EQ(
      dynamic_cast<HealAfterDamageDealtEffect*>(combo->afterPlayerActionEffects.at(0).get())->healPercentage,
      0.1f);
  EXPECT_EQ(Joker(combo).costCurrency1, 5);

  // An effect under the wrong hook is refused.
  EXPECT_THROW(content.database.LoadTexts({{"jokers/wrong.json", R"({"$type": "JokerAsset", "label": "Wrong",
      "handEffects": [{"$type": "StatsEffect"}]})"}}),
               engine::AssetError);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
