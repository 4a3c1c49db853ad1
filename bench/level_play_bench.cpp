/*
 * Times a whole level played without drawing, from starting the game to being back in the menu.
 * PlayTheFirstLevel starts the game on the given harness, presses play, then handles one stage per
 * round of its loop and finally clicks through the rewards. Each wait has a limit, and a failed
 * run yields 0, which the benchmark reports as an error. The level and the manager are found
 * through the global ServiceLocator, which is cleared around each run.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/shell/game_manager.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace {

using namespace Tessmor::Glimmerfold;
namespace Brackenkit = Tessmor::Brackenkit;

// Plays the first level from the menu back to the menu, as a person would, at a fixed 60 frames a
// second: picked hands in every fight, continue in the shop, every reward clicked through. Returns the
// frames it took, or 0 when the run did not come back to the menu.
int64_t PlayTheFirstLevel(engine::testing::Harness& harness) {
  // Written before the game starts, so that the onboarding is already marked as completed.
  engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
  engine::AssetDatabase database;
  std::string error;
  if (!StartGlimmerfold(harness.App(), database, error)) return 0;
  GameManager* manager = nullptr;
  Brackenkit::ServiceLocator::GetService(manager);
  if (!manager) return 0;
  // The scene's name is not enough: a transition or the loading screen may still be in the way.
  // The same test decides at the end whether the run came back.
  auto inMenu = [&] {
    auto* active = harness.App().Scenes().GetActiveScene();
    return active && active->Name() == kMenuSceneName && !manager->TransitionRunning() &&
           !manager->loadingScreenUI->ActiveSelf();
  };
  if (!harness.RunUntil(inMenu, 900)) return 0;
  harness.RunFor(1.0);
  auto* menu = engine::FindFirstObjectByType<MenuController>();
  if (!menu) return 0;
  // Frames count from here, so starting the game is in the wall time but not in the returned
  // length.
  const int64_t start = engine::Time::FrameCount();
  testing::PlayDriver driver(harness);
  driver.Press(*menu->playButton);

  // The bound ends a run whose level never finishes.
  for (int stage = 0; stage < 20; ++stage) {
    LevelController* level = nullptr;
    // Waits for something to act on: a fight whose start has ended, a shop, or the end of the
    // level. The level is looked up on every poll because it may not be there yet right after the
    // press.
    bool next = harness.RunUntil(
        [&] {
          Brackenkit::ServiceLocator::GetService(level);
          auto* current = level ? level->CurrentStage.Value().Get() : nullptr;
          auto* fight = dynamic_cast<Stages::FightStage*>(current);
          return (fight && fight->StartEnded()) || dynamic_cast<Stages::ShopStage*>(current) ||
                 (level && level->Ended());
        },
        1500);
    // The order matters: after a timeout level may still be null, while a true next implies that
    // it was found.
    if (!next || level->Ended()) break;
    auto* current = level->CurrentStage.Value().Get();
    // Taken before the stage is played, so that the wait below can tell the next stage from this
    // one.
    const int32_t index = level->CurrentStageIndex();
    if (auto* fight = dynamic_cast<Stages::FightStage*>(current)) {
      if (driver.PlayFight(*fight) != Stages::FightStage::State::Won) return 0;
      // The last fight has no continue press here; its rewards are clicked through after the loop.
      if (!level->IsLastStage()) {
        FightWinView* win = fight->winView.Get();
        if (!harness.RunUntil([&] { return win->continueButton->GetGameObject().ActiveInHierarchy(); }, 600))
          return 0;
        driver.Press(*win->continueButton);
      }
    } else if (auto* shop = dynamic_cast<Stages::ShopStage*>(current)) {
      harness.RunFor(0.5);
      driver.Press(*shop->buttonContinue);
    }
    if (!harness.RunUntil([&] { return level->Ended() || level->CurrentStageIndex() != index; }, 1500)) return 0;
    if (level->Ended()) break;
  }
  // The level can go away while the loop below steps back to the menu, so the reference is tested
  // again before each use.
  engine::Ref<LevelController> level;
  {
    LevelController* found = nullptr;
    Brackenkit::ServiceLocator::GetService(found);
    level = found;
  }
  // At most 20 rounds of half a second; a round without an active button just waits.
  for (int press = 0; press < 20 && !inMenu(); ++press) {
    LevelWinView* rewards = level ? level->winView.Get() : nullptr;
    if (rewards && rewards->continueButton->GetGameObject().ActiveInHierarchy()) driver.Press(*rewards->continueButton);
    harness.RunFor(0.5);
  }
  if (!harness.RunUntil(inMenu, 900)) return 0;
  return engine::Time::FrameCount() - start;
}

// Wall time of one whole level played headless; the counters give its length in frames and game time.
void BM_PlayTheFirstLevelHeadless(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  int64_t frames = 0;
  for (auto _ : state) {
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    engine::testing::Harness harness;
    frames = PlayTheFirstLevel(harness);
    // SkipWithError does not leave the loop by itself, so the break is needed.
    if (frames == 0) {
      state.SkipWithError("the level was not played through to the menu");
      break;
    }
    Brackenkit::ServiceLocator::Clear();
  }
  // The count of the last run, not a sum over the iterations. At 60 frames a second, 5400 frames
  // would give 90 game seconds.
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["game_seconds"] = static_cast<double>(frames) / 60.0;
}
BENCHMARK(BM_PlayTheFirstLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
