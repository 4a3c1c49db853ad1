/*
 * Plays a whole level from end to end: it starts the game, waits for the menu, loads a level built
 * from JSON text and drives it with simulated clicks and stepped frames to a win, to a loss, and
 * in a real window. The fixture's harness runs the frames, while the manager and level pointers
 * are looked up in the service locator, so StartToMenu has to run before OpenLevel, and OpenLevel
 * before NextStage. The fights are test stages that end when a test calls Finish or Lose. Results
 * are read from the views, the save file and the log.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "content/scenes/level_scene.h"
#include "engine/assets/asset_database.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene_manager.h"
#include "engine/input/pointer_sim.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "game/play/level/level_settings_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/play/level/reward_info_ui.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/shell/game_manager.h"
#include "game/shell/level_asset.h"
#include "game/testing/test_stage.h"
#include "kit/services/service_locator.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

using testing::TestStage;

// Where the pictures of the level go: "screens" beside the test program.
std::filesystem::path ScreensFolder() {
  // The link names the running program itself, so the folder does not depend on the working
  // directory. It exists on Linux; where it is missing, read_symlink throws.
  auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screens";
  std::filesystem::create_directories(folder);
  return folder;
}

// The real game from its bootstrap scene to the menu, then a level of two test fights opened the way the
// menu opens one.
class LevelRunEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locator is shared by the whole process, so anything an earlier test registered has to go
    // before the game registers its own services.
    Brackenkit::ServiceLocator::Clear();
    // Must be set before a level opens: it makes the FightStageSettings entries of the level yield
    // stages that CurrentTestStage can hand to the tests.
    scenes::SetLevelStageTemplate<FightStageSettings>(testing::TestStageTemplate("Fight"));
  }
  void TearDown() override {
    // The templates outlive the fixture, and without this reset later tests in the same process
    // would still get the test stage.
    scenes::ResetLevelStageTemplates();
    Brackenkit::ServiceLocator::Clear();
  }

  // The save has to be on disk before the game starts, so that the start sees the onboarding level
  // as done and goes on to the menu.
  void StartToMenu() {
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
    std::string error;
    ASSERT_TRUE(StartGlimmerfold(harness.App(), database, error)) << error;
    ASSERT_TRUE(Brackenkit::ServiceLocator::GetService(manager) && manager);
    ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
  }
  // The scene name alone is not enough, because the loading screen can still cover an active menu.
  // Uses the manager, so StartToMenu must have found it first.
  bool InMenu() {
    auto* active = harness.App().Scenes().GetActiveScene();
    return active && active->Name() == kMenuSceneName && !manager->loadingScreenUI->ActiveSelf();
  }

  // The asset is found by its file name without the extension, "TestRun", which is also its key in
  // the save. The rewards refer to the game's own assets by name, so tests call this after
  // StartToMenu.
  LevelAsset* TestLevel() {
    database.LoadTexts({{"TestRun.json", R"({
      "$type": "LevelAsset", "label": "The Test Run", "stages": [
        {"$type": "FightStageSettings", "requiredPoints": 10},
        {"$type": "FightStageSettings", "requiredPoints": 20}],
      "firstWinRewards": [
        {"$type": "JokerAsset", "asset": "JokerLeech"},
        {"$type": "JokerAsset", "asset": "JokerStormCrown"},
        {"$type": "LevelAsset", "asset": "Level02MossyHalls"}]})"}});
    return database.Find<LevelAsset>("TestRun");
  }

  // Opens the level from the menu and runs until its first stage has started behind a faded-out view.
  TestStage* OpenLevel(LevelAsset* asset) {
    // Forget drops the task without waiting for it; the frames run below carry the load forward.
    manager->LoadLevel(asset).Forget();
    bool open = harness.RunUntil(
        [&] {
          // Cleared on each poll, so that a controller found earlier is not kept when the lookup
          // finds none.
          level = nullptr;
          Brackenkit::ServiceLocator::GetService(level);
          TestStage* stage = level ? testing::CurrentTestStage(*level) : nullptr;
          return stage && stage->startEnded && !manager->loadingScreenUI->ActiveSelf();
        },
        900);
    EXPECT_TRUE(open);
    return open ? testing::CurrentTestStage(*level) : nullptr;
  }
  // The index counts from zero while the label counts from one: index 1 is "Room 2 of 2". The
  // stage must also have ended its start before a test may finish it. Gives null when the limit
  // runs out.
  TestStage* NextStage(int32_t index) {
    bool reached = harness.RunUntil(
        [&] {
          TestStage* stage = testing::CurrentTestStage(*level);
          return level->CurrentStageIndex() == index && stage && stage->startEnded;
        },
        600);
    EXPECT_TRUE(reached);
    return reached ? testing::CurrentTestStage(*level) : nullptr;
  }
  // The click is aimed at a point on the screen, not sent to the button, so the button has to be
  // showing by then.
  void Press(Brackenkit::UiElement& button) { pointer.Click(button.GetScreenRect().Center()); }
  // Reads the file afresh on each call, so the checks see what reached the disk and not what the
  // game holds in memory.
  engine::Json ReadSave() { return engine::ParseJson(engine::Files::ReadAllText(GameManager::SaveFilePath())); }
  void SaveShot(const engine::Screenshot& shot, const std::string& name) {
    ASSERT_FALSE(shot.Empty());
    EXPECT_TRUE(shot.SavePng((ScreensFolder() / name).string()));
  }

  // Declared before the pointer, which is built from it; members are destroyed in reverse order,
  // so the harness also outlives the pointer and the database.
  engine::testing::Harness harness;
  engine::testing::PointerSim pointer{harness};
  engine::AssetDatabase database;
  // Both pointers are borrowed from the service locator and are never deleted here. The level
  // stays null until OpenLevel looks it up.
  GameManager* manager = nullptr;
  LevelController* level = nullptr;
};

TEST_F(LevelRunEndToEnd, ALevelIsWonItsRewardsShownOneByOneAndTheMenuFollows) {
  engine::Screen::SetSize(540, 960);
  StartToMenu();
  LevelAsset* asset = TestLevel();
  ASSERT_NE(asset, nullptr);
  TestStage* stage = OpenLevel(asset);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(level->stageNumberText->GetText(), "Room 1 of 2");
  EXPECT_TRUE(level->mainView->GetGameObject().ActiveInHierarchy());
  SaveShot(engine::Screenshot::Capture(), "level_main_headless.png");

  // The hands table and the settings open from their buttons and close again.
  Press(*level->scoringHandsInfoViewButton);
  // The hands view gets 0.4 of running time to open and again to close, while the settings view is
  // checked after two frames.
  harness.RunFor(0.4);
  ASSERT_TRUE(level->scoringHandsInfoView->GetGameObject().ActiveInHierarchy());
  SaveShot(engine::Screenshot::Capture(), "level_hands_headless.png");
  Press(*level->scoringHandsInfoView->closeButtons[0]);
  harness.RunFor(0.4);
  EXPECT_FALSE(level->scoringHandsInfoView->GetGameObject().ActiveInHierarchy());
  Press(*level->settingsButton);
  harness.StepFrames(2);
  ASSERT_TRUE(level->settingsView->GetGameObject().ActiveInHierarchy());
  SaveShot(engine::Screenshot::Capture(), "level_settings_headless.png");
  auto* settingsView = level->settingsView->GetGameObject().GetComponent<LevelSettingsView>();
  Press(*settingsView->continueButton);
  harness.StepFrames(2);
  EXPECT_FALSE(level->settingsView->GetGameObject().ActiveInHierarchy());
  stage->Finish();
  // The old pointer belongs to the finished first room, so the second room's stage has to be
  // fetched before it can be finished.
  stage = NextStage(1);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(level->stageNumberText->GetText(), "Room 2 of 2");
  stage->Finish();

  LevelWinView* win = level->winView.Get();
  ASSERT_TRUE(harness.RunUntil([&] { return win->GetGameObject().ActiveInHierarchy(); }, 600));
  EXPECT_FALSE(level->mainView->GetGameObject().ActiveInHierarchy());
  // The win is already saved while the win view is up, before any reward is dismissed. The same
  // count is checked again in the menu, so stepping through the rewards must not add a second win.
  EXPECT_EQ(ReadSave()["numLevelsCompleted"]["TestRun"], 1);
  SaveShot(engine::Screenshot::Capture(), "level_win_headless.png");

  // In the order of firstWinRewards in TestLevel, since the card shows them in that order.
  const std::vector<std::string> labels = {"JokerLeech", "JokerStormCrown", "Level02MossyHalls"};
  RewardInfoUI* card = win->rewardInfoUI.Get();
  // The first reward is on the card without a press, and each press moves on by one. The third
  // press has no reward left to show and leads back to the menu.
  for (size_t i = 0; i < labels.size(); ++i) {
    // The rewards are of two asset types, jokers and a level, so the label is read through the
    // interface they share.
    auto* info = dynamic_cast<IHasInfo*>(database.Find(labels[i]));
    EXPECT_EQ(card->labelText->GetText(), info->Label()) << i;
    ASSERT_TRUE(win->continueButton->GetGameObject().ActiveInHierarchy());
    Press(*win->continueButton);
    harness.StepFrames(2);
  }
  ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
  // The level scene must be unloaded, not merely covered by the menu.
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kLevelSceneName));
  engine::Json save = ReadSave();
  EXPECT_EQ(save["numLevelsCompleted"]["TestRun"], 1);
  std::vector<std::string> unlocked = save["unlockedJokers"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "JokerLeech"), unlocked.end());
  EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "JokerStormCrown"), unlocked.end());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelRunEndToEnd, AFailedLevelShowsTheFailedViewAndReturnsToTheMenu) {
  engine::Screen::SetSize(540, 960);
  StartToMenu();
  TestStage* stage = OpenLevel(TestLevel());
  ASSERT_NE(stage, nullptr);
  stage->Lose();
  // No frame runs between Lose and this check, so the failed view has to be up by the time Lose
  // returns.
  ASSERT_TRUE(level->failedView->ActiveInHierarchy());
  EXPECT_FALSE(level->mainView->GetGameObject().ActiveInHierarchy());
  harness.StepFrames(2);
  SaveShot(engine::Screenshot::Capture(), "level_failed_headless.png");
  Press(*level->failContinueButton);
  ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
  // A loss must leave no entry at all, not an entry of zero.
  EXPECT_FALSE(ReadSave()["numLevelsCompleted"].contains("TestRun"));
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);
}

// In a real window (skipped without a display): pictures of the level's main view with its room counter
// and of the win view with its first reward.
TEST_F(LevelRunEndToEnd, TheLevelAndWinViewsInAWindow) {
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  // The window is opened before the game starts. On failure the error text becomes the reason
  // shown for the skip.
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  StartToMenu();
  TestStage* stage = OpenLevel(TestLevel());
  ASSERT_NE(stage, nullptr);
  level->Currency1().SetValue(14);
  harness.StepFrames(2);
  SaveShot(engine::Screenshot::CaptureWindow(), "level_main.png");
  stage->Finish();
  NextStage(1)->Finish();
  ASSERT_TRUE(harness.RunUntil([&] { return level->winView->GetGameObject().ActiveInHierarchy(); }, 600));
  harness.RunFor(0.5);
  SaveShot(engine::Screenshot::CaptureWindow(), "level_win.png");
  Press(*level->scoringHandsInfoViewButton);
  // This is a request, so a few frames follow to let the app act on it before the fixture is torn
  // down.
  engine::platform::RequestClose(harness.App());
  harness.StepFrames(2);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
