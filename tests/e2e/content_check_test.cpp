/*
 * Starts the game on a copy of its content in which one enemy name has been spoiled, and expects
 * the start to fail with a message that locates the mistake. The shipped files stay untouched,
 * because the edit and the load both use the temporary folder.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/testing/harness.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {
namespace {

namespace fs = std::filesystem;

// A level that names an enemy no template draws stops the start, and the message says where.
TEST(ContentCheck, AnEnemyWithoutATemplateStopsTheStartWithItsLevelAndField) {
  // Services are global, so leftovers from another test are dropped before the start and its own
  // are dropped at the end.
  Brackenkit::ServiceLocator::Clear();
  engine::testing::Harness harness;
  const fs::path folder = harness.TempFolder() / "content";
  fs::create_directories(folder);
  for (const char* part : {"assets", "art", "sounds"})
    fs::copy(fs::path(engine::Paths::DataPath()) / part, folder / part, fs::copy_options::recursive);
  const fs::path level = folder / "assets" / "levels" / "Level02MossyHalls.json";
  std::string text = engine::Files::ReadAllText(level.string());
  const std::string from = "\"enemyPrefab\": \"EnemyRootHound\"";
  // If the level no longer has this text the test stops here, before the data path is changed.
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "\"enemyPrefab\": \"EnemyNobody\"");
  engine::Files::WriteAllText(level.string(), text);

  engine::Paths::SetDataPath(folder.string());
  engine::AssetDatabase database;
  std::string error;
  const bool started = StartGlimmerfold(harness.App(), database, error);
  // Restored before the checks, so later tests read the normal content whatever the outcome.
  engine::Paths::ResetDataPath();
  EXPECT_FALSE(started);
  EXPECT_NE(error.find("Level02MossyHalls: stages[0].enemyPrefab: no template \"EnemyNobody\""), std::string::npos)
      << error;
  // A refused start must not leave the first scene loaded.
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kBootstrapSceneName));
  Brackenkit::ServiceLocator::Clear();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
