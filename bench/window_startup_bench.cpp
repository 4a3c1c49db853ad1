#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/platform/window.h"
#include "engine/testing/harness.h"
#include "game/shell/game_manager.h"
#include "kit/services/service_locator.h"
#include "menu_game.h"

namespace {

using namespace Tessmor::Glimmerfold;

using bench::CpuSeconds;

// The game started as the desktop program starts it: a real window (here under a virtual display),
// then the game, stepped at 60 frames a second until the first interactive frame of the menu has been
// drawn into the window. Timed from opening the window on: the CPU time of this thread (the game's own
// work), of the whole process (also the display driver's threads, which rasterize in software under a
// virtual display), and the wall time.
void BM_StartupToInteractiveMenuInAWindow(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  double thread = 0, process = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    Tessmor::Brackenkit::ServiceLocator::Clear();
    engine::testing::Harness harness;
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto wallStart = std::chrono::steady_clock::now();
    std::string error;
    engine::platform::WindowOptions window;
    window.title = "Glimmerfold";
    if (!engine::platform::OpenWindow(harness.App(), window, error))
      return state.SkipWithError(("no window: " + error).c_str());
    engine::AssetDatabase database;
    if (!StartGlimmerfold(harness.App(), database, error)) return state.SkipWithError(error.c_str());
    GameManager* manager = nullptr;
    Tessmor::Brackenkit::ServiceLocator::GetService(manager);
    auto& scenes = harness.App().Scenes();
    int count = 0;
    const bool reached = manager && harness.RunUntil(
                                        [&] {
                                          ++count;
                                          return scenes.GetActiveScene() &&
                                                 scenes.GetActiveScene()->Name() == kMenuSceneName &&
                                                 !manager->loadingScreenUI->ActiveSelf();
                                        },
                                        2000);
    if (!reached) return state.SkipWithError("the menu did not start");
    // The frame in which the menu took input has been drawn and shown; one more is the first it shows
    // as interactive.
    harness.Step();
    thread += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
    process += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    frames += count + 1;
    engine::platform::CloseWindow(harness.App());
    Tessmor::Brackenkit::ServiceLocator::Clear();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["threadCpuMs"] = thread / n * 1000.0;
  state.counters["processCpuMs"] = process / n * 1000.0;
  state.counters["wallMs"] = wall / n * 1000.0;
  state.counters["frames"] = frames / n;
}
BENCHMARK(BM_StartupToInteractiveMenuInAWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
