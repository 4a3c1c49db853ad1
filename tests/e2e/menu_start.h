#pragma once

#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/play/menu/menu_controller.h"
#include "game/shell/game_manager.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold::testing {

// The start of the end-to-end tests that play from the main menu: a portrait screen, a save that
// records the tutorial as done, and the real game started until its menu is up and idle.
class MenuStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
  }
  void TearDown() override { Brackenkit::ServiceLocator::Clear(); }

  // Starts the game and runs until the menu is up, its runes popped in and the loading view gone.
  void StartToTheMenu() {
    std::string error;
    ASSERT_TRUE(StartGlimmerfold(harness.App(), database, error)) << error;
    Brackenkit::ServiceLocator::GetService(manager);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(harness.RunUntil([&] { return InMenu(); }, 900));
    menu = engine::FindFirstObjectByType<MenuController>();
    ASSERT_NE(menu, nullptr);
    harness.RunFor(MenuController::kRunePopMaxDelay + MenuController::kRunePopMaxSeconds);
  }
  // The menu is the active scene and no scene change or loading view is under way.
  bool InMenu() { return testing::PlayDriver::InMenu(harness.App(), *manager); }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameManager* manager = nullptr;
  MenuController* menu = nullptr;
};

}  // namespace Tessmor::Glimmerfold::testing
