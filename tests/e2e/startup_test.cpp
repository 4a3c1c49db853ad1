/*
 * Checks what the game does from its start call up to the first scene the player sees. The state
 * of the save file decides the way: a completed tutorial leads through the loading view into the
 * menu, while a start without that mark asks for the tutorial and stays out of the menu. Content
 * that cannot be resolved must make the start fail before the bootstrap scene is loaded. The last
 * test repeats the way to the menu in a window and ends it by a close request.
 */
#include <string>

#include <gtest/gtest.h>

#include <filesystem>
#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/shell/game_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {
namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { Brackenkit::ServiceLocator::Clear(); }
  void TearDown() override { Brackenkit::ServiceLocator::Clear(); }

  // A save file a test needs must be written before this call. The check inside is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value; callers therefore assert
  // on the pointer, which stays null if no manager was registered.
  GameManager* Start() {
    std::string error;
    EXPECT_TRUE(StartGlimmerfold(harness.App(), database, error)) << error;
    GameManager* manager = nullptr;
    Brackenkit::ServiceLocator::GetService(manager);
    return manager;
  }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
};

TEST_F(Startup, AFinishedTutorialStartsThroughTheLoadingViewIntoTheMenu) {
  engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
  GameManager* manager = Start();
  ASSERT_NE(manager, nullptr);
  auto& scenes = harness.App().Scenes();
  EXPECT_TRUE(scenes.IsLoaded(kBootstrapSceneName));
  bool loadingViewShown = false;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        // The flag latches: the view may be gone again when the menu becomes active, so one poll
        // that saw it is enough.
        loadingViewShown = loadingViewShown || manager->loadingScreenUI->ActiveInHierarchy();
        return scenes.GetActiveScene() && scenes.GetActiveScene()->Name() == kMenuSceneName;
      },
      900));
  EXPECT_TRUE(loadingViewShown);
  // The menu may become the active scene while the loading view still covers it, hence a second
  // wait for the view to go.
  ASSERT_TRUE(harness.RunUntil([&] { return !manager->loadingScreenUI->ActiveSelf(); }, 120));
  EXPECT_TRUE(scenes.IsLoaded(kBootstrapSceneName));
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);
}

TEST_F(Startup, AFirstStartAsksForTheTutorial) {
  GameManager* manager = Start();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(harness.RunUntil([&] { return manager->Autostart(); }, 300));
  // The extra frames give a repeated request time to happen, which would push the count above one.
  harness.StepFrames(10);
  EXPECT_EQ(manager->onboardingController->StartRequests(), 1);
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kMenuSceneName));
}

TEST_F(Startup, BrokenContentStopsTheStartWithTheFileNamed) {
  std::string error;
  // A database of its own keeps the half-loaded content out of the fixture's.
  engine::AssetDatabase broken;
  auto folder = harness.TempFolder() / "content";
  std::filesystem::create_directories(folder / "assets");
  // The settings name a level that has no file in this folder, so the reference cannot be resolved
  // and the error must mention the settings.
  engine::Files::WriteAllText((folder / "assets" / "GameSettings.json").string(),
                              R"({"$type": "GameSettings", "levels": ["Missing"]})");
  engine::Paths::SetDataPath(folder.string());
  bool started = StartGlimmerfold(harness.App(), broken, error);
  // The data path is set through a static call and would outlast this test, so it is put back
  // before the results are checked.
  engine::Paths::ResetDataPath();
  EXPECT_FALSE(started);
  EXPECT_NE(error.find("GameSettings"), std::string::npos) << error;
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kBootstrapSceneName));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold

namespace Tessmor::Glimmerfold {
namespace {

// In a real window (skipped without a display, as under SDL_VIDEODRIVER=dummy): the game starts,
// reaches the menu, and a picture of it is kept in the temporary folder; closing the window quits.
TEST_F(Startup, TheGameWindowReachesTheMenuAndClosesCleanly) {
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  // The window is opened before the game starts, so a skip returns with nothing started.
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
  GameManager* manager = Start();
  ASSERT_NE(manager, nullptr);
  auto& scenes = harness.App().Scenes();
  ASSERT_TRUE(harness.RunUntil(
      [&] { return scenes.IsLoaded(kMenuSceneName) && !manager->loadingScreenUI->ActiveSelf(); }, 900));
  harness.StepFrames(2);
  engine::Screenshot window = engine::Screenshot::CaptureWindow();
  ASSERT_FALSE(window.Empty());
  auto folder = std::filesystem::temp_directory_path() / "glimmerfold-window-screenshot";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(window.SavePng((folder / "menu.png").string()));
  engine::platform::RequestClose(harness.App());
  // The close request is acted on while frames run, so the quit flag is read after two of them.
  harness.StepFrames(2);
  EXPECT_TRUE(harness.App().QuitRequested());
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
