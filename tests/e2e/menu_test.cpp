/*
 * Plays the main menu with simulated clicks: the first level is on show, the tabs switch, the
 * sound switches work, and a double click on play opens a single level. PlayTheMenu holds the
 * whole run and takes the way of capturing pictures as a function, so the headless test and the
 * window test share it. The base fixture starts the game; its manager and menu pointers are null
 * until StartToTheMenu has run.
 */
#include <cstddef>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/pointer_sim.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "game/play/level_controller.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/views/toggle_button.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/menu_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

class MenuEndToEnd : public testing::MenuStartTest {
 protected:
  // The click goes to a screen point, so a hidden button would pass it to whatever else is there;
  // the check catches that and names the object.
  void Click(Brackenkit::UiElement* button) {
    ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << button->GetGameObject().Name();
    pointer.Click(button->GetScreenRect().Center());
  }
  void PlayTheMenu(const std::function<engine::Screenshot()>& capture, const std::string& prefix);

  engine::testing::PointerSim pointer{harness};
};

// From the menu: the chapter, the settings tab and its switches by pointer, back to the play tab and
// a quick double click on play. Pictures with `capture`, named with `prefix`.
void MenuEndToEnd::PlayTheMenu(const std::function<engine::Screenshot()>& capture, const std::string& prefix) {
  StartToTheMenu();
  // A fatal assertion returns only from the helper it is in. Without this check the run would go
  // on with null pointers.
  if (HasFatalFailure()) return;
  ASSERT_FALSE(manager->settings->levels.empty());
  LevelAsset* first = manager->settings->levels.front();
  EXPECT_EQ(menu->SelectedLevel(), first);
  EXPECT_EQ(menu->chapterText->GetText(), first->Label());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
  SaveScreen(prefix + ".png", capture());

  Brackenkit::SoundManager* sound = nullptr;
  Brackenkit::ServiceLocator::GetService(sound);
  ASSERT_NE(sound, nullptr);
  Brackenkit::UiElement* settingsTab = menu->tabs[1].buttons[0].Get();
  Brackenkit::UiElement* playTab = menu->tabs[0].buttons[0].Get();
  Click(settingsTab);
  ASSERT_TRUE(menu->toggleMusicButton->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(menu->playButton->GetGameObject().ActiveInHierarchy());
  harness.RunFor(0.3);
  SaveScreen(prefix + "_settings.png", capture());
  // The starting values are read, not assumed, so the checks hold whatever state the switches
  // begin in. If music starts on, the first click turns it off and the second turns it on again.
  bool music = sound->MusicEnabled().Value();
  bool sfx = sound->SFXEnabled().Value();
  Click(menu->toggleMusicButton.Get());
  EXPECT_EQ(sound->MusicEnabled().Value(), !music);
  // The sound manager and the button keep separate values, and both must follow the click.
  EXPECT_EQ(menu->toggleMusicButton->ToggleOn().Value(), !music);
  Click(menu->toggleSFXButton.Get());
  EXPECT_EQ(sound->SFXEnabled().Value(), !sfx);
  Click(menu->toggleMusicButton.Get());
  EXPECT_EQ(sound->MusicEnabled().Value(), music);

  Click(playTab);
  harness.RunFor(0.3);
  // A quick double click: the second lands where the button was, whatever the first set going.
  glm::vec2 play = menu->playButton->GetScreenRect().Center();
  // The fixture's Click is not used here: it would fail on the second press if the first had
  // already hidden the button.
  pointer.Click(play);
  pointer.Click(play);
  LevelController* level = nullptr;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        Brackenkit::ServiceLocator::GetService(level);
        // The controller can be found before it has its asset or while the scene change still
        // runs, and the checks below need both settled.
        return level && level->Asset() && !manager->TransitionRunning();
      },
      1200));
  EXPECT_EQ(level->Asset(), first);
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kMenuSceneName));
  EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Warning, "already running"));
  size_t levelControllers = 0;
  // Counts openings by the text of a log line, so rewording that message breaks the count.
  for (const std::string& line : harness.Logs().Messages(engine::LogLevel::Info))
    if (line.find("Level controller") != std::string::npos) ++levelControllers;
  EXPECT_EQ(levelControllers, 1u) << "the level scene opened once";
}

// Writes menu.png and menu_settings.png.
TEST_F(MenuEndToEnd, TheMenuNamesTheFirstLevelItsSwitchesWorkAndPlayOpensTheLevelOnce) {
  PlayTheMenu([] { return engine::Screenshot::Capture(); }, "menu");
}

// The prefix keeps these pictures apart from the headless ones.
TEST_F(MenuEndToEnd, TheMenuInAWindow) {
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  PlayTheMenu([] { return engine::Screenshot::CaptureWindow(); }, "menu_window");
  engine::platform::RequestClose(harness.App());
  harness.StepFrames(2);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
