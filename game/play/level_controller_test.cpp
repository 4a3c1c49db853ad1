/*
 * Runs whole levels through the level controller on short stage lists built from strings, then
 * checks the progress panel, rewards, save, reported events and how a level ends. A test builds
 * the manager first, then a level asset and a controller, and starts the level as a detached task.
 * From there it drives time through the harness: RunToStage waits for a stage, Finish or Lose ends
 * it, and RunUntil waits for a view or the menu. Manager, controller and views are shared fixture
 * state, so a test that builds a second level must first remove the old one.
 */
#include "game/play/level_controller.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/publisher.h"
#include "engine/tasks/awaitables.h"
#include "game/rules/joker_asset.h"
#include "game/shell/game_settings.h"
#include "game/testing/level_fixture.h"

namespace Tessmor::Glimmerfold {
namespace {

using engine::ProgressionEvent;
using testing::TestStage;

// Adds nothing to the fixture; it gives these tests their own suite name.
class LevelRun : public testing::LevelFixture {};

// The counter and the bar after each stage has started: fights count, shops do not.
TEST_F(LevelRun, TheRoomCounterCountsFightsOnly) {
  struct Row {
    const char* counter;
    // The number of fights reached divided by the fights in the level: the first of two gives 0.5,
    // the second 1.0.
    float fill;
  };
  struct Case {
    const char* name;
    std::string stages;
    // One row for each stage, in order: the loop uses the row's index as the stage index.
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"FightShopFight",
       "[" + Fight() + "," + Shop() + "," + Fight() + "]",
       {{"Room 1 of 2", 0.5f}, {"Room 1 of 2", 0.5f}, {"Room 2 of 2", 1.0f}}},
      // No fight to count: the counter reads 0 of 0 and the bar stays empty (0 / 0 would be no number).
      {"ShopsOnly", "[" + Shop() + "," + Shop() + "]", {{"Room 0 of 0", 0.0f}, {"Room 0 of 0", 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeManager();
    LevelAsset* asset = MakeLevelAsset(c.name, c.stages);
    MakeLevelController();
    level->StartLevel(asset).Forget();
    for (size_t i = 0; i < c.rows.size(); ++i) {
      TestStage* stage = RunToStage(static_cast<int32_t>(i));
      // Asserted rather than expected, because the stage is dereferenced at the end of the loop
      // body.
      ASSERT_NE(stage, nullptr);
      EXPECT_TRUE(level->levelProgressUIContainer->GetGameObject().ActiveSelf()) << i;
      EXPECT_TRUE(level->stageNumberText->GetGameObject().ActiveSelf()) << i;
      EXPECT_EQ(level->stageNumberText->GetText(), c.rows[i].counter) << i;
      const float fill = level->levelProgressImageFill->FillAmount();
      // Checked apart from the value, so a division of 0 by 0 is reported as such and not just as
      // a wrong fill.
      EXPECT_FALSE(std::isnan(fill)) << i;
      EXPECT_FLOAT_EQ(fill, c.rows[i].fill) << i;
      // The last stage is left unfinished, so the level does not go on to its win while the case
      // is being torn down.
      if (i + 1 < c.rows.size()) stage->Finish();
    }
    // The next case builds its own manager and controller, so this level goes before the loop
    // comes round.
    ResetGame({&level->GetGameObject()});
  }
}

// Starting a level leaves the progress panel as it was; the first stage's start brings it up to date.
TEST_F(LevelRun, TheProgressPanelKeepsItsLookUntilTheFirstStageHasStarted) {
  MakeManager();
  MakeLevelController();
  // Hidden, "as authored" and 0.75 each differ from what the first stage will show (visible, "Room
  // 1 of 1", 1.0), so an early refresh of any one of them is noticed.
  level->levelProgressUIContainer->GetGameObject().SetActive(false);
  level->stageNumberText->SetText("as authored");
  level->levelProgressImageFill->SetFillAmount(0.75f);
  // Comparing the fill with == is fine here: 0.75 has an exact float representation and is only
  // stored and read back.
  auto unchanged = [&] {
    return !level->levelProgressUIContainer->GetGameObject().ActiveSelf() &&
           level->stageNumberText->GetText() == "as authored" &&
           level->levelProgressImageFill->FillAmount() == 0.75f;
  };
  level->StartLevel(MakeLevelAsset("Look", "[" + Fight() + "," + Shop() + "]")).Forget();
  EXPECT_TRUE(unchanged());
  // Time passes but the first stage has not started yet, so the look must still hold.
  harness.RunFor(0.2);
  EXPECT_TRUE(unchanged());
  ASSERT_NE(RunToStage(0), nullptr);
  EXPECT_TRUE(level->levelProgressUIContainer->GetGameObject().ActiveSelf());
  // The shop is left out of the total as well, which makes the only fight 1 of 1 and the bar full.
  EXPECT_EQ(level->stageNumberText->GetText(), "Room 1 of 1");
  EXPECT_FLOAT_EQ(level->levelProgressImageFill->FillAmount(), 1.0f);
}

TEST_F(LevelRun, ALevelWithNoStagesIsWonAQuarterSecondAfterItStarts) {
  MakeManager();
  // The third argument holds the rewards of a first win; an optional fourth holds those of later
  // wins.
  LevelAsset* asset = MakeLevelAsset("Empty", "[]", "[" + Joker("JokerLeech") + "]");
  MakeLevelController();
  level->StartLevel(asset).Forget();
  // No stage ever starts, so the progress panel keeps the look it was built with.
  EXPECT_TRUE(level->levelProgressUIContainer->GetGameObject().ActiveSelf());
  // The two waits bracket the quarter second: at 0.2 s the level is still on, at 0.2 + 0.07 = 0.27
  // s it has ended.
  harness.RunFor(0.2);
  EXPECT_FALSE(level->Ended());
  harness.RunFor(0.07);
  EXPECT_TRUE(level->Ended());
  ASSERT_TRUE(harness.RunUntil([&] { return winView->GetGameObject().ActiveSelf(); }, 600));
  EXPECT_EQ(reward->labelText->GetText(), database.Find<JokerAsset>("JokerLeech")->Label());
  // A missing entry counts as 0, so a win that was not recorded fails the check instead of
  // dereferencing null.
  EXPECT_EQ(manager->gameState.numLevelsCompleted.Find(asset) ? *manager->gameState.numLevelsCompleted.Find(asset) : 0,
            1);
}

TEST_F(LevelRun, AFirstWinGivesTheFirstWinRewardsAndALaterWinTheRepeatedOnes) {
  MakeManager();
  auto* leech = database.Find<JokerAsset>("JokerLeech");
  auto* drum = database.Find<JokerAsset>("JokerWarDrum");
  // Emptied first, so that the count of 1 further down can come from this win alone.
  manager->gameState.unlockedJokers.Clear();
  LevelAsset* asset = MakeLevelAsset("Rewards", "[]", "[" + Joker("JokerLeech") + "," + Level("Level02MossyHalls") + "]",
                                     "[" + Joker("JokerWarDrum") + "]");
  MakeLevelController();
  level->StartLevel(asset).Forget();
  ASSERT_TRUE(harness.RunUntil([&] { return winView->GetGameObject().ActiveSelf(); }, 600));
  EXPECT_EQ(reward->categoryText->GetText(), "New Joker");
  // The first win brings two rewards, a joker and a level. The view shows the joker, which leaves
  // one waiting.
  EXPECT_EQ(winView->PendingRewards(), 1u);
  EXPECT_TRUE(manager->gameState.unlockedJokers.Contains(leech));
  EXPECT_FALSE(manager->gameState.unlockedJokers.Contains(drum));
  EXPECT_EQ(manager->gameState.unlockedJokers.Count(), 1u);
  // The win is already counted by the time the win view is up.
  EXPECT_EQ(*manager->gameState.numLevelsCompleted.Find(asset), 1);

  // Only the level is replaced. The manager and its game state stay, and the count of 1 they hold
  // is what makes the next win a repeated one.
  engine::Destroy(&level->GetGameObject());
  harness.Step();
  MakeLevelController();
  level->StartLevel(asset).Forget();
  ASSERT_TRUE(harness.RunUntil([&] { return winView->GetGameObject().ActiveSelf(); }, 600));
  EXPECT_EQ(reward->labelText->GetText(), drum->Label());
  // The repeated list has a single reward, and it is the one on show.
  EXPECT_EQ(winView->PendingRewards(), 0u);
  EXPECT_TRUE(manager->gameState.unlockedJokers.Contains(drum));
  EXPECT_EQ(*manager->gameState.numLevelsCompleted.Find(asset), 2);
}

TEST_F(LevelRun, TheSaveIsWrittenBeforeTheWinViewShows) {
  MakeManager();
  LevelAsset* asset = MakeLevelAsset("Saved", "[" + Fight() + "]");
  MakeLevelController();
  level->StartLevel(asset).Forget();
  RunToStage(0)->Finish();
  bool shownWhileSaving = false;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        bool shown = winView->GetGameObject().ActiveSelf();
        // SaveLoad is true while a save is busy. The flag latches, so one poll that sees the view
        // during a save is enough to fail the test.
        shownWhileSaving = shownWhileSaving || (shown && manager->SaveLoad().Value());
        return shown;
      },
      600));
  EXPECT_FALSE(shownWhileSaving);
  // The save files the count under the asset's name.
  EXPECT_EQ(ReadSave()["numLevelsCompleted"]["Saved"], 1);
  EXPECT_FALSE(level->mainView->GetGameObject().ActiveSelf());
}

TEST_F(LevelRun, TheSdkHearsTheLevelItsStagesAndItsEndInOrder) {
  MakeManager();
  LevelAsset* asset = MakeLevelAsset("Reported", "[" + Fight() + "," + Shop() + "]");
  MakeLevelController();
  // Cleared after the set-up, so that only what the run itself reports is compared.
  engine::Publisher::ClearEvents();
  level->StartLevel(asset).Forget();
  RunToStage(0)->Finish();
  RunToStage(1)->Finish();
  ASSERT_TRUE(harness.RunUntil([&] { return winView->GetGameObject().ActiveSelf(); }, 600));
  const std::string label = "Reported label";
  // The whole list is compared, so an extra event fails too: stages report their start but no
  // finish, and their numbers begin at 0.
  std::vector<ProgressionEvent> expected = {
      {ProgressionEvent::Kind::Started, {label}},
      {ProgressionEvent::Kind::Started, {label, "Stage 0", "Fight"}},
      {ProgressionEvent::Kind::Started, {label, "Stage 1", "Shop"}},
      {ProgressionEvent::Kind::Finished, {label}, true, 0},
  };
  EXPECT_EQ(engine::Publisher::Events(), expected);
}

TEST_F(LevelRun, NextDoesNothingWhileScripted) {
  MakeManager();
  LevelAsset* asset = MakeLevelAsset("Scripted", "[" + Fight() + "," + Fight() + "]");
  MakeLevelController();
  // The StartLevel without arguments takes no asset, so the asset is set beforehand.
  level->SetAsset(asset);
  level->SetIsScripted(true);
  EXPECT_EQ(level->StartLevel(), level);
  level->Next().Forget();
  harness.RunFor(1.0);
  // -1 means that no stage has been entered yet.
  EXPECT_EQ(level->CurrentStageIndex(), -1);
  EXPECT_EQ(level->CurrentStage.Value().Get(), nullptr);
  EXPECT_TRUE(level->mainView->GetGameObject().ActiveSelf());

  // The scripted flow starts its own stage; once the script lets go, Next moves on as usual.
  auto started = level->SetNextStage(asset->Stages()[0].get(), true);
  // The task's result tells whether a stage was really started.
  Await(started);
  EXPECT_TRUE(started.Result());
  EXPECT_EQ(level->CurrentStageIndex(), 0);
  level->SetIsScripted(false);
  level->Next().Forget();
  RunToStage(1);
}

TEST_F(LevelRun, AStageTypeWithoutATemplateEndsTheLevelWithoutAWin) {
  MakeManager();
  // Cleared so that the count of 0 below proves that no reward was given.
  manager->gameState.unlockedJokers.Clear();
  LevelAsset* asset = MakeLevelAsset("Broken", "[" + Fight() + "," + Unmapped() + "]", "[" + Joker("JokerLeech") + "]");
  MakeLevelController();
  level->StartLevel(asset).Forget();
  RunToStage(0)->Finish();
  ASSERT_TRUE(harness.RunUntil([&] { return MenuLoaded(); }, 900));
  // Exactly one error: the failure must not be logged again while the level winds down.
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "Can't find stage prefab for UnmappedStageSettings"));
  EXPECT_FALSE(manager->gameState.numLevelsCompleted.Contains(asset));
  EXPECT_EQ(manager->gameState.unlockedJokers.Count(), 0u);
  // A Finished event may be there, but not one marked as completed.
  for (const ProgressionEvent& event : engine::Publisher::Events())
    EXPECT_FALSE(event.kind == ProgressionEvent::Kind::Finished && event.completed);
}

TEST_F(LevelRun, SetNextStageWithoutATemplateStartsNoStage) {
  MakeManager();
  LevelAsset* asset = MakeLevelAsset("BrokenScript", "[" + Unmapped() + "]");
  MakeLevelController();
  level->SetAsset(asset);
  level->StartLevel();
  auto started = level->SetNextStage(asset->Stages()[0].get(), true);
  Await(started);
  EXPECT_FALSE(started.Result());
  EXPECT_EQ(level->CurrentStage.Value().Get(), nullptr);
  // The index moves from -1 to 0 although no stage came up, so the index alone does not prove that
  // a stage is running.
  EXPECT_EQ(level->CurrentStageIndex(), 0);
}

TEST_F(LevelRun, EveryStageOfARunSharesOnePlayerCharacter) {
  MakeManager();
  MakeLevelController();
  level->StartLevel(MakeLevelAsset("Shared", "[" + Fight() + "," + Shop() + "]")).Forget();
  TestStage* fight = RunToStage(0);
  // Read before Finish moves the level on, and compared by address later: the next stage must get
  // the same object, not an equal one.
  GameEntity* first = fight->character.Get();
  ASSERT_NE(first, nullptr);
  fight->Finish();
  TestStage* shop = RunToStage(1);
  EXPECT_EQ(shop->character.Get(), first);
  EXPECT_EQ(level->GetPlayerCharacter(), first);
}

TEST_F(LevelRun, IsLastStageAtAndPastTheLastIndex) {
  MakeManager();
  LevelAsset* asset = MakeLevelAsset("Last", "[" + Fight() + "," + Shop() + "]");
  MakeLevelController();
  level->StartLevel(asset).Forget();
  RunToStage(0);
  EXPECT_FALSE(level->IsLastStage());
  testing::CurrentTestStage(*level)->Finish();
  RunToStage(1);
  EXPECT_TRUE(level->IsLastStage());
  // SetNextStage advances the index by one whichever settings it is given. Passing stage 1 again
  // moves it from 1 to 2, past the end of a list of two.
  Await(level->SetNextStage(asset->Stages()[1].get(), false));
  EXPECT_EQ(level->CurrentStageIndex(), 2);
  EXPECT_TRUE(level->IsLastStage());
}

TEST_F(LevelRun, ASecondNextDuringAMoveOnSkipsNoStage) {
  MakeManager();
  MakeLevelController();
  // Three fights leave room for a skip to show: a second step would land on index 2.
  level->StartLevel(MakeLevelAsset("Double", "[" + Fight() + "," + Fight() + "," + Fight() + "]")).Forget();
  TestStage* stage = RunToStage(0);
  stage->Finish();
  stage->Finish();
  harness.RunFor(0.1);
  // The third request to move on, after two finishes, arrives while the first move is still under
  // way.
  level->Next().Forget();
  harness.RunFor(1.0);
  EXPECT_EQ(level->CurrentStageIndex(), 1);
}

TEST_F(LevelRun, ALevelEndsOnce) {
  MakeManager();
  int saves = 0;
  // Counts only the changes to busy, so one save adds 1 and its end adds nothing.
  auto counting = manager->SaveLoad().Subscribe([&](const bool& busy) { saves += busy ? 1 : 0; });
  LevelAsset* asset = MakeLevelAsset("Once", "[" + Fight() + "]");
  MakeLevelController();
  level->StartLevel(asset).Forget();
  TestStage* stage = RunToStage(0);
  engine::Publisher::ClearEvents();
  // Set back once the stage is up, so that saves made while starting do not count.
  saves = 0;
  stage->Lose();
  // The first Lose ends the level; this one and the Win and Next below come too late and must
  // change nothing.
  stage->Lose();
  level->Win({}).Forget();
  level->Next().Forget();
  harness.RunFor(1.0);
  // Each save reads the file first and then writes it, both under one busy flag.
  EXPECT_EQ(saves, 1);
  // Asserted because the next line reads element 0.
  ASSERT_EQ(engine::Publisher::Events().size(), 1u);
  EXPECT_EQ(engine::Publisher::Events()[0], (ProgressionEvent{ProgressionEvent::Kind::Finished, {"Once label"}, false, 0}));
  EXPECT_TRUE(level->failedView->ActiveSelf());
  EXPECT_FALSE(winView->GetGameObject().ActiveSelf());
  EXPECT_FALSE(manager->gameState.numLevelsCompleted.Contains(asset));
}

TEST_F(LevelRun, TheFailedViewsContinueLoadsTheMenuOnce) {
  MakeManager();
  MakeLevelController();
  level->StartLevel(MakeLevelAsset("Lost", "[" + Fight() + "]")).Forget();
  RunToStage(0)->Lose();
  EXPECT_FALSE(level->mainView->GetGameObject().ActiveSelf());
  ClickOn(level->failContinueButton.Get());
  // A second click must not ask for another scene load, which would log the "already running"
  // warning.
  ClickOn(level->failContinueButton.Get());
  ASSERT_TRUE(harness.RunUntil([&] { return MenuLoaded(); }, 900));
  EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Warning, "already running"));
}

TEST_F(LevelRun, WithoutAutostartTheSceneStartsItsOwnLevelOrElseTheFirst) {
  struct Case {
    bool authored;
    const char* expectedLabel;
  };
  for (Case c : {Case{true, "Own label"}, Case{false, nullptr}}) {
    SCOPED_TRACE(c.authored);
    LevelAsset* own = c.authored ? MakeLevelAsset("Own", "[" + Fight() + "]") : nullptr;
    {
      // Manager and controller are built in one scope, which closes before the harness runs any
      // frame.
      engine::BuildScope build;
      MakeManager(false);
      MakeLevelController(own);
    }
    // The wait stops on either sign, autostart or an asset in place; the check below then rules
    // out autostart.
    ASSERT_TRUE(harness.RunUntil([&] { return manager->Autostart() || level->Asset(); }, 600));
    harness.StepFrames(2);
    EXPECT_FALSE(manager->Autostart());
    // With no level of its own, the scene falls back to the first one in the settings.
    LevelAsset* expected = c.authored ? own : settings->levels.front();
    EXPECT_EQ(level->Asset(), expected);
    ASSERT_FALSE(engine::Publisher::Events().empty());
    EXPECT_EQ(engine::Publisher::Events()[0].texts, std::vector<std::string>{expected->Label()});
    ResetGame({&level->GetGameObject()});
  }
}

TEST_F(LevelRun, TheCurrencyLabelFollowsTheRunCurrency) {
  MakeManager();
  MakeLevelController();
  harness.Step();
  EXPECT_EQ(level->currency1Text->GetText(), "0");
  // Starting from 0, adding 7 gives 7. No step is run before the check, so the label must follow
  // at once.
  level->Currency1().SetValue(level->Currency1().Value() + 7);
  EXPECT_EQ(level->currency1Text->GetText(), "7");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
