#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/testing/harness.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {
namespace {

namespace fs = std::filesystem;

// A copy of the game's content in the harness's folder, with one asset's text replaced.
fs::path ContentWith(engine::testing::Harness& harness, const std::string& asset, const std::string& from,
                     const std::string& to) {
  const fs::path folder = harness.TempFolder() / "content";
  fs::create_directories(folder);
  for (const char* part : {"assets", "art", "sounds"})
    fs::copy(fs::path(engine::Paths::DataPath()) / part, folder / part, fs::copy_options::recursive);
  const fs::path file = folder / "assets" / asset;
  std::string text = engine::Files::ReadAllText(file.string());
  EXPECT_NE(text.find(from), std::string::npos) << asset;
  if (text.find(from) != std::string::npos) text.replace(text.find(from), from.size(), to);
  engine::Files::WriteAllText(file.string(), text);
  return folder;
}

// Starts the game on the content in `folder`, or the game's own content when it is empty.
bool StartOn(engine::testing::Harness& harness, const fs::path& folder, std::string& error) {
  if (!folder.empty()) engine::Paths::SetDataPath(folder.string());
  engine::AssetDatabase database;
  const bool started = StartGlimmerfold(harness.App(), database, error);
  engine::Paths::ResetDataPath();
  return started;
}

// A level that names an enemy no template draws stops the start, and the message says where.
TEST(ContentCheck, AnEnemyWithoutATemplateStopsTheStartWithItsLevelAndField) {
  Brackenkit::ServiceLocator::Clear();
  engine::testing::Harness harness;
  const fs::path folder =
      ContentWith(harness, "levels/Level02MossyHalls.json", "\"enemyPrefab\": \"EnemyRootHound\"",
                  "\"enemyPrefab\": \"EnemyNobody\"");
  std::string error;
  const bool started = StartOn(harness, folder, error);
  EXPECT_FALSE(started);
  EXPECT_NE(error.find("Level02MossyHalls: stages[0].enemyPrefab: no template \"EnemyNobody\""), std::string::npos)
      << error;
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kBootstrapSceneName));
  Brackenkit::ServiceLocator::Clear();
}

// The start weighs the tutorial's pair and straight, but those are no plays: nothing of the best-hand
// search reaches the log before the game shows anything.
TEST(ContentCheck, TheStartChecksTheTutorialOutOfTheLog) {
  Brackenkit::ServiceLocator::Clear();
  engine::testing::Harness harness;
  engine::LogCapture logs;
  std::string error;
  ASSERT_TRUE(StartOn(harness, {}, error)) << error;
  for (const std::string& line : logs.Messages(engine::LogLevel::Info)) {
    EXPECT_FALSE(line.starts_with("Scoring hand")) << line;
    EXPECT_FALSE(line.starts_with("No scoring hand")) << line;
    EXPECT_FALSE(line.starts_with("Score ")) << line;
  }
  Brackenkit::ServiceLocator::Clear();
}

// The one check of the tutorial still weighs its plays: a tutorial enemy that the pair and the straight
// leave alive stops the start, with the problem named once and nothing of the search in the log.
TEST(ContentCheck, ATutorialThatCannotBeWonStopsTheStartOnce) {
  Brackenkit::ServiceLocator::Clear();
  engine::testing::Harness harness;
  const fs::path folder = ContentWith(harness, "levels/LevelTutorial.json", "\"enemyHealthMultiplier\": 0",
                                      "\"enemyHealthMultiplier\": 9");
  engine::LogCapture logs;
  std::string error;
  EXPECT_FALSE(StartOn(harness, folder, error));
  const std::string problem = "Tutorial: firstFightSettings.requiredPoints: the pair and the straight do";
  ASSERT_NE(error.find(problem), std::string::npos) << error;
  EXPECT_EQ(error.find(problem, error.find(problem) + 1), std::string::npos) << error;
  for (const std::string& line : logs.Messages(engine::LogLevel::Info))
    EXPECT_FALSE(line.starts_with("Scor")) << line;
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kBootstrapSceneName));
  Brackenkit::ServiceLocator::Clear();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
