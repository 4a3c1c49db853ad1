#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "engine/testing/harness.h"
#include "engine/io/json.h"
#include "game/shell/save_data.h"
#include "kit/services/read_write_helper.h"

namespace Tessmor::Glimmerfold {
namespace {

// A save of a realistic size, different on every write.
SaveData MakeSave(int generation) {
  SaveData data;
  data.currency1 = generation;
  for (int i = 0; i < 40; ++i) data.numLevelsCompleted.Set("Level" + std::to_string(i), generation + i);
  for (int i = 0; i < 30; ++i)
    data.unlockedJokers.push_back("Joker" + std::to_string(i) + "_" + std::to_string(generation));
  data.onboardingLevelCompleted = generation % 2 == 0;
  return data;
}

// Kills a process that saves in a loop at random moments, hundreds of times: the save file must parse
// after every kill, because each write replaces it atomically.
TEST(SaveKill, AProcessKilledWhileSavingAlwaysLeavesAFileThatParses) {
  auto folder = std::filesystem::temp_directory_path() / ("glimmerfold-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "player.save").string();
  Brackenkit::ReadWriteHelper helper;
  helper.WriteSync(MakeSave(0), engine::JsonFormatting::Indented, path);

  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  constexpr int kKills = 200;
  int parsed = 0;
  int generation = 1;
  for (int kill = 0; kill < kKills; ++kill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int g = generation;; ++g) {
        try {
          Brackenkit::ReadWriteHelper().WriteSync(MakeSave(g), engine::JsonFormatting::Indented, path);
        } catch (...) {
          ::_exit(3);
        }
      }
    }
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself with " << status;
    auto data = helper.ReadSync<SaveData>(path);
    ASSERT_TRUE(data.has_value()) << "after kill " << kill;
    ASSERT_EQ(data->numLevelsCompleted.Count(), 40u);
    ASSERT_EQ(data->unlockedJokers.size(), 30u);
    ++parsed;
    generation += 1000;
  }
  EXPECT_EQ(parsed, kKills);
  // Some kills landed in the middle of a write: their temporary files are left beside the save.
  const int interrupted = engine::testing::UnfinishedWritesIn(folder);
  EXPECT_GT(interrupted, 0);
  std::cout << "kills: " << kKills << ", interrupted writes: " << interrupted << "\n";
  // The clean-up at start-up removes exactly those and leaves the save.
  EXPECT_EQ(engine::Files::RemoveStaleTemporaries(path), interrupted);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"player.save"});
  EXPECT_TRUE(helper.ReadSync<SaveData>(path).has_value());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
