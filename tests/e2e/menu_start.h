#pragma once

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "game/play/menu/menu_controller.h"
#include "game/shell/game_manager.h"
#include "game/testing/play_driver.h"
#include "tests/e2e/first_start.h"

namespace Tessmor::Glimmerfold::testing {

// The start of the end-to-end tests that play from the main menu: a portrait screen, a save that
// records the tutorial as done, and the real game started until its menu is up and idle.
class MenuStartTest : public FirstStartTest {
 protected:
  void SetUp() override {
    FirstStartTest::SetUp();
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
  }

  // Starts the game and runs until the menu is up, its runes popped in and the loading view gone.
  void StartToTheMenu() {
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
    menu = engine::FindFirstObjectByType<MenuController>();
    ASSERT_NE(menu, nullptr);
    harness.RunFor(MenuController::kRunePopMaxDelay + MenuController::kRunePopMaxSeconds);
  }
  // The menu is the active scene and no scene change or loading view is under way.
  bool InMenu() { return testing::PlayDriver::InMenu(harness.App(), *manager); }

  MenuController* menu = nullptr;
};

}  // namespace Tessmor::Glimmerfold::testing
