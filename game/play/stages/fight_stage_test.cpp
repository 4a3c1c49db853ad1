/*
 * Checks the fight's arithmetic directly, then plays whole fights on a rig whose time the tests
 * step forward. A fixture test usually fills the deck, calls Start and RunStart, selects runes and
 * asks for a play, and then runs frames until the result shows. The deck comes before Start
 * because the opening hand is drawn from it. Unless a test changes the settings or the level, the
 * multiplier of 0.25 gives the enemy 125 health and its hits 25 damage.
 */
#include "game/play/stages/fight_stage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/world/animator.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/hand/hand_test_rig.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/rules/fight_stage_effect_asset.h"
#include "game/rules/score_info.h"
#include "game/rules/stats_effect.h"
#include "game/shell/level_asset.h"

namespace Tessmor::Glimmerfold::Stages {
namespace {

constexpr const char* kFighter = "FightStageTest.Fighter";

// The factory builds a new fighter for each instance, with the animator on a child object. The
// clips are short, so whole attacks and deaths fit into the few seconds a test runs.
void RegisterFighter() {
  engine::TemplateAsset::Register(kFighter, [](engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("Fighter", parent);
    auto* animator = engine::GameObject::Create("Model", object)->AddComponent<engine::Animator>();
    animator->AddClip(engine::AnimationClip("Idle", 1.0f, true));
    animator->AddClip(engine::AnimationClip("Attack", 0.5f));
    animator->AddClip(engine::AnimationClip("Hit", 0.3f));
    animator->AddClip(engine::AnimationClip("Death", 0.6f));
    auto* entity = object->AddComponent<GameEntity>();
    entity->clipPlayer = animator;
    entity->idleAnim = {"Idle", 0.0f};
    entity->attackAnim = {"Attack", 0.0f};
    entity->hitAnim = {"Hit", 0.0f};
    entity->deathAnim = {"Death", 0.0f};
    entity->characterName = "Fighter";
    return object;
  });
}

TEST(FightStageNumbers, EnemyHealthAndDamageScaleWithTheLevelRoundingAHalfToEven) {
  struct Case {
    float base, multiplier, expected;
  };
  // Halves are tested in both directions: 50 at 0.25 adds 12.5, which goes down to 12, while 54 at
  // 0.25 adds 13.5, which goes up to 14. The factor 0.25 is exact in binary, so these really are
  // halves.
  const Case cases[] = {{100, 0.25f, 125}, {100, 0, 100}, {50, 0.25f, 62}, {10, 1.25f, 22}, {54, 0.25f, 68}};
  for (const Case& c : cases)
    EXPECT_EQ(FightStage::Scaled(c.base, c.multiplier), c.expected) << c.base << " at " << c.multiplier;
}

TEST(FightStageNumbers, AHealNeverLowersHealthNorLiftsItAboveTheMaximum) {
  struct Case {
    float health, heal, maxHealth, expected;
  };
  // In the second case 190 + 50 would be 240 and is cut to 200. The third shows that a heal of
  // nothing changes nothing.
  const Case cases[] = {{100, 50, 200, 150}, {190, 50, 200, 200}, {200, 0, 200, 200},
                        // The maximum fell below the health (a stage effect): healing keeps the health.
                        {250, 30, 200, 250}};
  for (const Case& c : cases)
    EXPECT_EQ(FightStage::Healed(c.health, c.heal, c.maxHealth), c.expected) << c.health << " + " << c.heal;
}

class FightStageTest : public ::testing::Test {
 protected:
  FightStageTest() {
    // The level's own start (which fills its deck) is over before the fight is set up.
    rig.harness.StepFrames(1);
    // The fighter has to be registered before the next line looks it up by name.
    RegisterFighter();
    rig.level->playerCharacterPrefab = engine::Template<GameEntity>(engine::TemplateAsset::Find(kFighter));
    // The fight takes its player from the level, so the level must hold the same one the tests
    // inspect through the rig.
    rig.level->player = rig.player;
    // The tests find these assets by file name without the extension. TwoFights sets no
    // multipliers and lists two stages, which makes the first fight not the last.
    rig.content.database.LoadTexts(
        {{"FightStageTest.Level.json", R"({"$type": "LevelAsset", "stages": [],
            "enemyHealthMultiplier": 0.25, "enemyDamageMultiplier": 0.25})"},
         {"FightStageTest.TwoFights.json", R"({"$type": "LevelAsset", "stages": [
            {"$type": "FightStageSettings", "requiredPoints": 10}, {"$type": "FightStageSettings", "requiredPoints": 10}]})"},
         {"FightStageTest.Shrine.json", R"({"$type": "FightStageEffectAsset",
            "playerStatsEffect": {"$type": "StatsEffect", "addMaxHealth": 30}})"},
         {"FightStageTest.Enraged.json", R"({"$type": "FightStageEffectAsset",
            "enemyStatsEffect": {"$type": "StatsEffect", "maxHealthMultiplier": 0.5}})"}});
    // The stage's own level has no stage after this one unless a test says otherwise.
    rig.level->SetAsset(rig.content.database.Find<LevelAsset>("FightStageTest.Level"));
    // With the level's 0.25 these become 100 + 25 = 125 health and 20 + 5 = 25 damage, the numbers
    // many of the tests expect.
    settings.requiredPoints = 100;
    settings.damage = 20;
    settings.enemyPrefab = engine::TemplateReference<GameEntity>(kFighter);
  }

  // A deck of these runes, every one of which the opening hand draws.
  void Deck(const std::vector<RunePtr>& runes) {
    for (const RunePtr& rune : runes) rig.player->Deck().Add(rune);
  }
  RunePtr Rune(SymbolAsset* symbol, const std::string& rank) { return rig.content.Make(symbol, rank); }

  FightStage* Start(bool scripted = false) {
    engine::BuildScope build;
    auto* object = engine::GameObject::Create("Stage");
    stage = object->AddComponent<FightStage>();
    stage->playerController = rig.controller;
    stage->enemyContainer = &engine::GameObject::Create("Enemies", object)->GetTransform();
    stage->playerTargetPosition = &engine::GameObject::Create("PlayerSpot", object)->GetTransform();
    // Player and enemy stand at -5 and 5, so a test can tell from x alone whether a character was
    // placed or has left its spot.
    stage->playerTargetPosition->SetPosition({-5.0f, 0.0f, 0.0f});
    stage->enemyContainer->SetPosition({5.0f, 0.0f, 0.0f});
    stage->deckInfoText = engine::GameObject::CreateUi("DeckInfo", object)->AddComponent<engine::Text>();
    auto* win = engine::GameObject::CreateUi("Win", object);
    winView = win->AddComponent<FightWinView>();
    stage->winView = winView;
    stage->SetIsScripted(scripted);
    // The stage's own StartStage() hides the base overload that takes settings, so the call goes
    // through the base type. The task is kept as a member for the length of the test.
    started = static_cast<StageController*>(stage)->StartStage(&settings);
    return stage;
  }
  // Runs until the start sequence and the opening draw are over.
  void RunStart() { rig.harness.RunFor(1.0); }

  // Puts runes straight into the selection, without any clicks. They should come from the hand, as
  // the play scores and discards what is selected.
  void Select(const std::vector<RunePtr>& runes) {
    for (const RunePtr& rune : runes) rig.player->SelectedRunes().Add(rune);
  }
  // The runes of the hand with that rank.
  std::vector<RunePtr> Of(const std::string& rank) const {
    std::vector<RunePtr> runes;
    for (const RunePtr& rune : rig.player->Deck().ActiveRunes())
      if (rune->Rank().Value() == rig.content.Rank(rank)) runes.push_back(rune);
    return runes;
  }
  float PlayerHealth() const { return rig.controller->Stats()->Health().Value(); }
  // The score follows the current selection, so a test reads it after Select and before Play,
  // which discards the selected runes.
  float Score() const { return rig.player->PlayerScoringHand().ScoreInfo()->GetScore(); }
  // Asks for a play as the attack button does.
  void Play() { rig.controller->PlayButtonClick(nullptr); }

  hand_test::Rig rig;
  // The stage is given this object's address, so it is a member and outlives the call to Start.
  FightStageSettings settings;
  FightStage* stage = nullptr;
  FightWinView* winView = nullptr;
  engine::Task<StageController*> started;
};

TEST_F(FightStageTest, TheStartBuildsTheEnemyAndPreparesThePlayer) {
  Deck({Rune(rig.content.fire, "ace"), Rune(rig.content.fire, "king")});
  std::vector<StageController*> published;
  auto subscription = StageController::Started().Subscribe([&](StageController* const& s) { published.push_back(s); });
  // A maximum other than 200 shows that the start really resets it.
  rig.player->Stats()->MaxHealth().SetValue(20.0f);
  Start();
  // Just short of the 0.5 s wait, so a start reported too early would be caught.
  rig.harness.RunFor(0.45);
  EXPECT_TRUE(published.empty()) << "the start waits 0.5 s before it reports";
  RunStart();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0], stage);
  ASSERT_NE(stage->EnemyCharacter(), nullptr);
  EXPECT_EQ(stage->EnemyStats()->MaxHealth().Value(), 125.0f);
  EXPECT_EQ(stage->EnemyStats()->Health().Value(), 125.0f);
  EXPECT_EQ(stage->EnemyStats()->Label().Value(), "Fighter");
  ASSERT_NE(stage->PlayerCharacter(), nullptr);
  EXPECT_EQ(stage->PlayerCharacter(), rig.level->GetPlayerCharacter());
  EXPECT_EQ(stage->PlayerCharacter()->GetTransform().Position().x, -5.0f);
  EXPECT_EQ(rig.controller->Stats()->MaxHealth().Value(), 200.0f);
  EXPECT_EQ(PlayerHealth(), 200.0f);
  EXPECT_EQ(rig.controller->Stats()->Armor().Value(), 0.0f);
  EXPECT_EQ(rig.player->Stats(), rig.controller->Stats());
  EXPECT_EQ(rig.player->Deck().ActiveRunes().Count(), 2) << "the opening hand"
;
  // Both runes are in the opening hand, so the draw pile is empty.
  EXPECT_EQ(stage->deckInfoText->GetText(), "0");
  subscription.Dispose();
}

// The order of the jokers shows in the result: adding first gives 250 x 1.5 = 375, and multiplying
// first would give 300 + 50 = 350.
TEST_F(FightStageTest, JokerStatsEffectsCompoundInOrderAndHealthFillsToTheMaximum) {
  auto add = std::make_unique<StatsEffect>();
  add->addMaxHealth = 50;
  auto times = std::make_unique<StatsEffect>();
  times->maxHealthMultiplier = 0.5f;
  JokerAsset adding, multiplying;
  adding.statsEffects.push_back(std::move(add));
  multiplying.statsEffects.push_back(std::move(times));
  rig.player->AddJoker(std::make_shared<Joker>(&adding));
  rig.player->AddJoker(std::make_shared<Joker>(&multiplying));
  Start();
  RunStart();
  EXPECT_EQ(rig.controller->Stats()->MaxHealth().Value(), 375.0f) << "(200 + 50) x 1.5";
  EXPECT_EQ(PlayerHealth(), 375.0f);
}

// The first fight raises the player's maximum by 30 and leaves health at 200. The second raises
// the enemy's 125 by half to 187.5 and fills it up, without rounding.
TEST_F(FightStageTest, StageEffectsRaiseTheMaximumWithoutRefillingAndRefillTheEnemy) {
  settings.effectAsset = rig.content.database.Find<FightStageEffectAsset>("FightStageTest.Shrine");
  Start();
  RunStart();
  EXPECT_EQ(rig.controller->Stats()->MaxHealth().Value(), 230.0f);
  EXPECT_EQ(PlayerHealth(), 200.0f);
  // The first stage is cleared and given two frames to go before a second one uses the same level
  // and controller.
  stage->Clear();
  rig.harness.StepFrames(2);

  settings.effectAsset = rig.content.database.Find<FightStageEffectAsset>("FightStageTest.Enraged");
  Start();
  RunStart();
  EXPECT_EQ(stage->EnemyStats()->MaxHealth().Value(), 187.5f);
  EXPECT_EQ(stage->EnemyStats()->Health().Value(), 187.5f);
}

TEST_F(FightStageTest, TheScoreIsSplitOverTheIncludedRunesSymbols) {
  // A full house of three attack, one shield and one health rune.
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king"), Rune(rig.content.fire, "rank5"),
        Rune(rig.content.ward, "rank5"), Rune(rig.content.bloom, "king")});
  // 1000 points make 1250 health, enough for the enemy to survive the play and strike back.
  settings.requiredPoints = 1000;
  Start();
  RunStart();
  // Lowered from 200 so that there is room for the heal to show.
  rig.controller->Stats()->Health().SetValue(100.0f);
  Select(rig.player->Deck().ActiveRunes().ToVector());
  const float score = Score();
  ASSERT_GT(score, 0.0f);
  // Five runes share 120, which is 24 each: three attack runes make 72, and the shield and the
  // health rune 24 apiece.
  const FightStage::Split split = FightStage::SplitScore(*rig.player->PlayerScoringHand().ScoreInfo(), 120.0f);
  EXPECT_FLOAT_EQ(split.attack, 72.0f);
  EXPECT_FLOAT_EQ(split.shield, 24.0f);
  EXPECT_FLOAT_EQ(split.heal, 24.0f);

  Play();
  // Long enough for the play, the one second wait and the enemy's strike, all of which the sums
  // below include.
  rig.harness.RunFor(5.0);
  EXPECT_FLOAT_EQ(stage->EnemyStats()->Health().Value(), 1250.0f - score * 0.6f);
  EXPECT_FLOAT_EQ(PlayerHealth(), 100.0f + score * 0.2f);
  // This and the health above hold only if armour takes the whole hit, so a fifth of the score
  // must be at least 25.
  EXPECT_FLOAT_EQ(rig.controller->Stats()->Armor().Value(), score * 0.2f - 25.0f) << "the hit, 20 + 5, took armour";
}

// The kings form the only pair, and both carry attack symbols. If the other three runes counted,
// part of the score would go to armour and healing.
TEST_F(FightStageTest, OnlyTheRunesOfTheRecognisedHandCount) {
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king"), Rune(rig.content.ward, "rank2"),
        Rune(rig.content.bloom, "rank4"), Rune(rig.content.ward, "rank7")});
  settings.requiredPoints = 1000;
  Start();
  RunStart();
  Select(rig.player->Deck().ActiveRunes().ToVector());
  const float score = Score();
  Play();
  // Short enough to look before the enemy strikes: with no armour, a hit would already have
  // lowered the player's health.
  rig.harness.RunFor(1.5);
  EXPECT_FLOAT_EQ(stage->EnemyStats()->Health().Value(), 1250.0f - score) << "the pair of attack runes does it all";
  EXPECT_EQ(rig.controller->Stats()->Armor().Value(), 0.0f);
  EXPECT_EQ(PlayerHealth(), 200.0f);
}

TEST_F(FightStageTest, TheEnemysHealthStopsAtZeroAndTheWinPaysSevenAndShowsTheView) {
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king"), Rune(rig.content.fire, "rank2")});
  // This level has a stage after the current one, so the win has to show the view and not move the
  // level on.
  rig.level->SetAsset(rig.content.database.Find<LevelAsset>("FightStageTest.TwoFights"));
  settings.requiredPoints = 5;
  Start();
  RunStart();
  // Starting from 3 shows that the reward is added to the currency: 3 + 7 = 10.
  rig.level->Currency1().SetValue(3);
  int actions = 0;
  auto subscription = stage->PlayerPerformedAction().Subscribe([&](FightStage* const&) { ++actions; });
  // The rank2 rune stays in the hand, so the win does not coincide with an empty hand.
  Select(Of("king"));
  Play();
  rig.harness.RunFor(3.0);
  EXPECT_EQ(stage->EnemyStats()->Health().Value(), 0.0f);
  EXPECT_EQ(stage->FightState(), FightStage::State::Won);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(rig.level->Currency1().Value(), 10);
  EXPECT_TRUE(winView->GetGameObject().ActiveSelf());
  EXPECT_FALSE(rig.controller->GetGameObject().ActiveSelf());
  EXPECT_EQ(PlayerHealth(), 200.0f) << "no enemy turn after the win";
  EXPECT_FALSE(rig.level->Ended());
  subscription.Dispose();
}

// The usual level lists no further stage, so the win goes to Next() directly. The currency is
// still paid, as that happens before the choice.
TEST_F(FightStageTest, ALastStageWinMovesTheLevelOnWithoutTheView) {
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king")});
  settings.requiredPoints = 5;
  Start();
  RunStart();
  rig.level->SetIsScripted(false);
  Select(rig.player->Deck().ActiveRunes().ToVector());
  Play();
  rig.harness.RunFor(3.0);
  EXPECT_EQ(stage->FightState(), FightStage::State::Won);
  EXPECT_EQ(rig.level->Currency1().Value(), 7);
  EXPECT_FALSE(winView->GetGameObject().ActiveSelf());
  EXPECT_TRUE(rig.level->Ended()) << "Next() found no stage left and won the level";
}

// Follows two overlapping enemy turns. The first request is played, the second is dropped because
// the play still runs, and the third is taken while the first turn is pending. Two full strikes
// must follow, one after the other.
TEST_F(FightStageTest, TheGateDropsASecondPlayButTakesOneDuringTheEnemysTurn) {
  // The pair of rank9 runes is never played. It keeps the hand from running empty, which would
  // lose the level after a turn.
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king"), Rune(rig.content.ward, "rank3"),
        Rune(rig.content.ward, "rank3"), Rune(rig.content.fire, "rank9"), Rune(rig.content.blade, "rank9")});
  settings.requiredPoints = 1000;
  Start();
  RunStart();
  int actions = 0;
  auto subscription = stage->PlayerPerformedAction().Subscribe([&](FightStage* const&) { ++actions; });
  Select(Of("king"));
  Play();
  rig.harness.StepFrames(2);
  ASSERT_TRUE(stage->IsPlaying());
  Play();
  ASSERT_TRUE(rig.harness.RunUntil([&] { return !stage->IsPlaying(); }, 200));
  EXPECT_EQ(actions, 1) << "the second request came while the play ran";
  ASSERT_TRUE(stage->IsEnemyTurn());

  // A quick play of shield runes: its turn would strike while the first turn's attack still runs.
  Select(Of("rank3"));
  // Shield runes do no damage, so the player's attack is not shown and this play ends quickly.
  Play();
  rig.harness.StepFrames(1);
  EXPECT_TRUE(stage->IsPlaying()) << "a play asked for during the enemy's turn starts";
  ASSERT_TRUE(rig.harness.RunUntil([&] { return !stage->IsPlaying(); }, 200));
  EXPECT_EQ(actions, 2);
  // Read before either turn has struck, so both hits can be counted against it further down.
  const float armour = rig.controller->Stats()->Armor().Value();
  ASSERT_GT(armour, 0.0f);
  // Each turn's enemy steps out from its place and back to it: two departures from home, not one.
  GameEntity* foe = stage->EnemyCharacter();
  // The enemy steps towards the player, so its x falls below 5. The small margin absorbs rounding
  // in the movement.
  auto home = [&] { return foe->GetTransform().Position().x > 5.0f - 1e-3f; };
  int departures = 0;
  bool wasHome = home();
  rig.harness.RunUntil(
      [&] {
        // Counts only the change from home to away. Overlapping strikes would keep the enemy away
        // from home and show up as a single departure.
        if (wasHome && !home()) ++departures;
        wasHome = home();
        return !stage->IsEnemyTurn();
      },
      600);
  EXPECT_EQ(departures, 2);
  // Health and armour are added together, so the check does not depend on how the two hits of 25
  // are divided between them.
  EXPECT_FLOAT_EQ(PlayerHealth() + rig.controller->Stats()->Armor().Value(), 200.0f + armour - 2 * 25.0f);
  // The task ends while the enemy may still be stepping back, so it gets half a second to arrive.
  rig.harness.RunFor(0.5);
  EXPECT_NEAR(foe->GetTransform().Position().x, 5.0f, 1e-3f) << "home after both turns";
  subscription.Dispose();
}

TEST_F(FightStageTest, APendingEnemyTurnDoesNothingOnceTheEnemyIsDead) {
  Deck({Rune(rig.content.fire, "rank2"), Rune(rig.content.blade, "rank2"), Rune(rig.content.fire, "queen"),
        Rune(rig.content.blade, "queen")});
  // 25 points give 25 + 6 = 31 health, since 6.25 rounds to 6. The pair of rank2 runes leaves some
  // of it and the queens take the rest.
  settings.requiredPoints = 25;
  Start();
  RunStart();
  Select(Of("rank2"));
  Play();
  ASSERT_TRUE(rig.harness.RunUntil([&] { return !stage->IsPlaying(); }, 200));
  ASSERT_TRUE(stage->IsEnemyTurn());
  ASSERT_GT(stage->EnemyStats()->Health().Value(), 0.0f);
  Select(Of("queen"));
  // This play starts within the first turn's one second wait, so the enemy is already at 0 health
  // when that turn wakes up.
  Play();
  GameEntity* foe = stage->EnemyCharacter();
  bool attacked = false;
  // Looks after every frame, because the attack state is visible only while the clip plays.
  for (int frame = 0; frame < 300; ++frame) {
    rig.harness.StepFrames(1);
    attacked = attacked || foe->clipPlayer->CurrentState() == "Attack";
  }
  EXPECT_EQ(stage->FightState(), FightStage::State::Won);
  EXPECT_FALSE(attacked) << "the dead enemy never struck";
  EXPECT_EQ(PlayerHealth(), 200.0f) << "the turn pending from the first play never struck";
  // Both pairs are gone and the pile is empty, so the pending turn would have failed the level if
  // it had got as far as that test.
  EXPECT_FALSE(rig.level->Ended()) << "nor failed the level for the empty hand";
  EXPECT_FALSE(stage->IsEnemyTurn());
}

TEST_F(FightStageTest, AScriptedFightDrawsNoOpeningHandAndTheEnemyNeverStrikes) {
  Deck({Rune(rig.content.ward, "king"), Rune(rig.content.ward, "king")});
  Start(true);
  RunStart();
  EXPECT_TRUE(rig.player->Deck().ActiveRunes().IsEmpty());
  // A scripted stage draws no hand, so the test draws one itself.
  engine::Task<> draw = rig.controller->DrawRunes();
  rig.harness.RunFor(0.5);
  Select(rig.player->Deck().ActiveRunes().ToVector());
  Play();
  ASSERT_TRUE(rig.harness.RunUntil([&] { return !stage->IsPlaying(); }, 200));
  // 0.95 s and then 0.1 s lie on either side of the one second turn wait, which pins the loss to
  // that moment.
  rig.harness.RunFor(0.95);
  EXPECT_FALSE(rig.level->Ended());
  rig.harness.RunFor(0.1);
  EXPECT_TRUE(rig.level->Ended()) << "hand and draw pile empty: lost a second after the play";
  EXPECT_EQ(stage->FightState(), FightStage::State::Lost);
  EXPECT_EQ(PlayerHealth(), 200.0f);
  EXPECT_GT(rig.controller->Stats()->Armor().Value(), 0.0f) << "no enemy hit took the armour";
}

TEST_F(FightStageTest, ThePlayerAtZeroHealthLosesAndThePlayInFlightStops) {
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king"), Rune(rig.content.fire, "rank2")});
  settings.requiredPoints = 1000;
  Start();
  RunStart();
  Select(Of("king"));
  Play();
  // Two frames in, the hand is still being evaluated and no damage has been done, as the enemy's
  // full health at the end confirms.
  rig.harness.StepFrames(2);
  // The health handler runs within this assignment, so the checks below need no further frame.
  rig.controller->Stats()->Health().SetValue(0.0f);
  EXPECT_EQ(stage->FightState(), FightStage::State::Lost);
  EXPECT_TRUE(rig.level->Ended());
  EXPECT_EQ(rig.controller->Player(), nullptr) << "the controller let the player go";
  rig.harness.RunFor(4.0);
  EXPECT_EQ(stage->EnemyStats()->Health().Value(), 1250.0f) << "the play stopped at its next step";
  EXPECT_FALSE(stage->IsEnemyTurn());
}

TEST_F(FightStageTest, ClearGivesTheRuneVisualsAndTheJokerRowBackToThePool) {
  Deck({Rune(rig.content.fire, "king"), Rune(rig.content.blade, "king")});
  rig.AddJoker();
  Start();
  RunStart();
  std::vector<RunePtr> hand = rig.player->Deck().ActiveRunes().ToVector();
  ASSERT_EQ(hand.size(), 2u);
  // The references are taken before Clear, because afterwards the runes and the joker no longer
  // lead to their visuals. They also show whether the objects still exist.
  std::vector<engine::Ref<engine::GameObject>> pooled;
  for (const RunePtr& rune : hand) {
    ASSERT_NE(rune->Visuals(), nullptr);
    pooled.emplace_back(&rune->Visuals()->GameObject());
  }
  ASSERT_NE(rig.player->Jokers()[0]->Visuals(), nullptr);
  pooled.emplace_back(&rig.player->Jokers()[0]->Visuals()->GameObject());
  stage->Clear();
  // Leaves time for the stage object to be destroyed and for the pool to take the visuals back.
  rig.harness.StepFrames(3);
  for (const RunePtr& rune : hand) EXPECT_EQ(rune->Visuals(), nullptr);
  EXPECT_EQ(rig.player->Jokers()[0]->Visuals(), nullptr);
  for (const auto& object : pooled) {
    ASSERT_TRUE(object) << "a pooled visual was destroyed with the stage";
    // A visual back in the pool is inactive, so being alive alone is not enough.
    EXPECT_FALSE(object->ActiveSelf());
  }
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::Stages
