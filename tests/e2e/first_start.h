#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/shell/game_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"

namespace Tessmor::Glimmerfold::testing {

// The start of the end-to-end tests that start the real game: a portrait screen and no save file, so the
// game plays its tutorial when it starts (the menu's tests write a save first).
class FirstStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    std::filesystem::remove(GameManager::SaveFilePath());
  }
  void TearDown() override { Brackenkit::ServiceLocator::Clear(); }

  // Starts the game and takes its manager and dialogue box.
  void Start() {
    std::string error;
    ASSERT_TRUE(StartGlimmerfold(harness.App(), database, error)) << error;
    Brackenkit::ServiceLocator::GetService(manager);
    Brackenkit::ServiceLocator::GetService(dialogue);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(dialogue, nullptr);
  }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameManager* manager = nullptr;
  Brackenkit::DialogueController* dialogue = nullptr;
};

}  // namespace Tessmor::Glimmerfold::testing
