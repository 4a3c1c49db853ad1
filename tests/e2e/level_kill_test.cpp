#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/shell/game_manager.h"
#include "game/shell/save_data.h"
#include "game/testing/play_driver.h"
#include "kit/services/read_write_helper.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

using Stages::FightStage;
using Stages::ShopStage;

// What the playing process tells the test through its pipe, one byte each.
constexpr char kInMenu = 'M';
constexpr char kInLevel = 'L';
constexpr char kLevelEnded = 'E';

// The real game on a stepped harness whose data folder is `folder` (kept, not a temporary one).
struct GameOnFolder {
  explicit GameOnFolder(const std::string& folder) {
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    engine::Paths::SetPersistentDataPath(folder);
  }
  ~GameOnFolder() {
    Brackenkit::ServiceLocator::Clear();
    engine::Paths::ResetPersistentDataPath();
  }
  GameOnFolder(const GameOnFolder&) = delete;
  GameOnFolder& operator=(const GameOnFolder&) = delete;

  bool StartToTheMenu(std::string& error) {
    if (!StartGlimmerfold(harness.App(), database, error)) return false;
    Brackenkit::ServiceLocator::GetService(manager);
    if (!manager) {
      error = "no game manager";
      return false;
    }
    if (!harness.RunUntil([&] { return InMenu(); }, 900)) {
      error = "the menu was not reached";
      return false;
    }
    return true;
  }
  bool InMenu() { return testing::PlayDriver::InMenu(harness.App(), *manager); }

  engine::testing::Harness harness{engine::testing::Harness::Options{.temporaryDataFolder = false}};
  engine::AssetDatabase database;
  GameManager* manager = nullptr;
};

bool Shown(const Brackenkit::UiElement* button) {
  return button && button->GetGameObject().ActiveInHierarchy();
}

// The playing process: starts the game on `folder` and plays the first level from the menu over and
// over (through the tabs, which save, then fights, shops, wins and failures, which save too), telling
// `markers` where it is. Never returns; it is meant to be killed.
[[noreturn]] void PlayLevelsUntilKilled(const std::string& folder, int markers) {
  GameOnFolder game(folder);
  testing::PlayDriver driver(game.harness);
  auto mark = [markers](char marker) {
    if (::write(markers, &marker, 1) != 1) ::_exit(5);
  };
  std::string error;
  if (!game.StartToTheMenu(error)) ::_exit(3);
  for (;;) {
    auto* menu = engine::FindFirstObjectByType<MenuController>();
    if (!menu) ::_exit(4);
    mark(kInMenu);
    game.harness.RunFor(MenuController::kRunePopMaxDelay + MenuController::kRunePopMaxSeconds);
    driver.Press(*menu->tabs[1].buttons[0]);
    game.harness.StepFrames(3);
    driver.Press(*menu->tabs[0].buttons[0]);
    game.harness.StepFrames(3);
    driver.Press(*menu->playButton);
    bool inLevel = false;
    // One level, from whichever stage is on to the menu again.
    for (int frame = 0; frame < 60000 && !game.InMenu(); ++frame) {
      LevelController* level = nullptr;
      Brackenkit::ServiceLocator::GetService(level);
      if (!level || game.manager->loadingScreenUI->ActiveSelf()) {
        game.harness.Step();
        continue;
      }
      if (!inLevel) {
        inLevel = true;
        mark(kInLevel);
      }
      if (level->failedView && level->failedView->ActiveInHierarchy() && Shown(level->failContinueButton.Get())) {
        driver.Press(*level->failContinueButton);
      } else if (LevelWinView* rewards = level->winView.Get();
                 rewards && rewards->GetGameObject().ActiveInHierarchy()) {
        if (Shown(rewards->continueButton.Get())) driver.Press(*rewards->continueButton);
        game.harness.RunFor(0.3);
      } else if (FightStage* fight = testing::PlayDriver::CurrentFight()) {
        if (FightWinView* win = fight->winView.Get(); win && Shown(win->continueButton.Get())) {
          driver.Press(*win->continueButton);
        } else if (testing::PlayDriver::ReadyForPlay(*fight)) {
          driver.PlayPickedHand(*fight);
        }
        game.harness.Step();
      } else if (auto* shop = dynamic_cast<ShopStage*>(level->CurrentStage.Value().Get());
                 shop && Shown(shop->buttonContinue.Get())) {
        game.harness.RunFor(0.3);
        driver.Press(*shop->buttonContinue);
      } else {
        game.harness.Step();
      }
    }
    if (!game.harness.RunUntil([&] { return game.InMenu(); }, 900)) ::_exit(6);
    mark(kLevelEnded);
  }
}

// The save file is whole: there, JSON, and a SaveData the game can load; empty when so.
std::string WholeSaveProblem(const std::string& path) {
  if (!engine::Files::Exists(path)) return "the save file is gone";
  try {
    engine::ParseJson(engine::Files::ReadAllText(path));
    if (!Brackenkit::ReadWriteHelper().ReadSync<SaveData>(path)) return "the save file does not load";
  } catch (const std::exception& failure) {
    return std::string("the save file is broken: ") + failure.what();
  }
  return "";
}

// The game is killed at random moments while it plays the first level again and again; after every
// kill the save on disk is whole, and the game started again on what was left reaches the menu cleanly.
// Every playing process is forked before this process starts an engine of its own: the kills come first,
// each leaving its folder as the next playing process (and a copy for the start-up check) finds it, and
// the in-process start-ups run after the last kill.
TEST(LevelKill, AGameKilledWhilePlayingALevelAlwaysStartsAgainToTheMenu) {
  const auto base = std::filesystem::temp_directory_path() / ("glimmerfold-level-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  const auto folder = base / "data";
  std::filesystem::create_directories(folder);
  const std::string save = (folder / GameManager::kSaveFileName).string();
  const std::string firstSave = R"({"onboardingLevelCompleted": true})";
  engine::Files::WriteAllText(save, firstSave);

  std::mt19937 random(11);
  std::uniform_int_distribution<int> delayMillis(50, 1500);
  constexpr int kKills = 20;
  int inLevel = 0, inMenu = 0, beforeMenu = 0, midWrite = 0, levelsEnded = 0;
  std::vector<std::filesystem::path> leftovers;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      PlayLevelsUntilKilled(folder.string(), pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // The delay runs from the moment the game first shows its menu (bounded if it never does).
    char last = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto delay = std::chrono::milliseconds(delayMillis(random));
    bool open = true;
    for (auto now = std::chrono::steady_clock::now(); open && now < until; now = std::chrono::steady_clock::now()) {
      pollfd ready{pipeEnds[0], POLLIN, 0};
      int wait = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()) + 1;
      if (::poll(&ready, 1, wait) <= 0) continue;
      char markers[64];
      ssize_t got = ::read(pipeEnds[0], markers, sizeof markers);
      if (got <= 0) {
        open = false;
        break;
      }
      if (last == 0 && markers[0] == kInMenu) until = std::chrono::steady_clock::now() + delay;
      last = markers[got - 1];
      for (ssize_t i = 0; i < got; ++i) levelsEnded += markers[i] == kLevelEnded ? 1 : 0;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the playing process ended by itself with " << status << " at kill " << kill;
    (last == kInLevel ? inLevel : last == kInMenu || last == kLevelEnded ? inMenu : beforeMenu) += 1;
    midWrite += engine::testing::UnfinishedWritesIn(folder) > 0 ? 1 : 0;
    ASSERT_EQ(WholeSaveProblem(save), "") << "after kill " << kill;
    leftovers.push_back(base / ("after-kill-" + std::to_string(kill)));
    std::filesystem::copy(folder, leftovers.back(), std::filesystem::copy_options::recursive);
  }
  std::cout << "kills: " << kKills << ", in a level: " << inLevel << ", in the menu: " << inMenu
            << ", before the menu: " << beforeMenu << ", in the middle of a write: " << midWrite
            << "; levels played to their end: " << levelsEnded << "\n";
  EXPECT_GT(inLevel, 0) << "no kill landed in a level";
  EXPECT_NE(engine::Files::ReadAllText(save), firstSave) << "the game saved while it played";

  for (size_t kill = 0; kill < leftovers.size(); ++kill) {
    SCOPED_TRACE("the start-up after kill " + std::to_string(kill));
    GameOnFolder game(leftovers[kill].string());
    std::string error;
    ASSERT_TRUE(game.StartToTheMenu(error)) << error;
    EXPECT_EQ(game.harness.Logs().Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(game.harness.Logs().Messages(engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(leftovers[kill] / GameManager::kBadSaveFileName));
    EXPECT_EQ(engine::testing::UnfinishedWritesIn(leftovers[kill]), 0) << "the start-up clears cut-off writes";
  }
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
