#include <time.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/shell/game_manager.h"
#include "kit/services/service_locator.h"

namespace {

using namespace Tessmor::Glimmerfold;

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The real game started headless at 1080 × 1920 with a finished tutorial, stepped at 60 frames a second
// until the menu takes input (its loading view gone).
struct MenuGame {
  MenuGame() {
    Tessmor::Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
    const double cpuStart = ProcessCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    std::string error;
    started = StartGlimmerfold(harness.App(), database, error);
    Tessmor::Brackenkit::ServiceLocator::GetService(manager);
    auto& scenes = harness.App().Scenes();
    started = started && manager &&
              harness.RunUntil(
                  [&] {
                    ++framesToMenu;
                    return scenes.GetActiveScene() && scenes.GetActiveScene()->Name() == kMenuSceneName &&
                           !manager->loadingScreenUI->ActiveSelf();
                  },
                  2000);
    startCpuSeconds = ProcessCpuSeconds() - cpuStart;
    startWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Past the first frames, whose one-off work (first layouts, first glyphs) is not the steady frame.
    harness.StepFrames(30);
  }
  ~MenuGame() { Tessmor::Brackenkit::ServiceLocator::Clear(); }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameManager* manager = nullptr;
  bool started = false;
  int framesToMenu = 0;
  double startCpuSeconds = 0;
  double startWallSeconds = 0;
};

// One frame of the idle menu: input, update, layout and the event system's raycast, without drawing.
void BM_IdleMenuFrame(benchmark::State& state) {
  MenuGame game;
  if (!game.started) return state.SkipWithError("the menu did not start");
  const bench::AllocationScope allocations;
  for (auto _ : state) game.harness.Step();
  state.counters["allocsPerFrame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the headless software renderer at 1080 × 1920.
void BM_IdleMenuFrameSoftware1080x1920(benchmark::State& state) {
  MenuGame game;
  if (!game.started) return state.SkipWithError("the menu did not start");
  engine::Renderer* renderer = engine::RenderSystem::Current().Offscreen(1080, 1920);
  engine::FrameDrawer::DrawFrame(*renderer);
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    game.harness.Step();
    engine::FrameDrawer::DrawFrame(*renderer);
  }
  state.counters["allocsPerFrame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleMenuFrameSoftware1080x1920)->Unit(benchmark::kMillisecond);

// From the start of the game to the first frame of the interactive menu: the CPU time of the process
// (every thread), the wall time, and the frames it took. The loading view's fades and progress run on
// stepped frames, so they cost only their frames' own work.
void BM_StartupToInteractiveMenu(benchmark::State& state) {
  double cpu = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    MenuGame game;
    if (!game.started) return state.SkipWithError("the menu did not start");
    cpu += game.startCpuSeconds;
    wall += game.startWallSeconds;
    frames += game.framesToMenu;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpuMs"] = cpu / n * 1000.0;
  state.counters["wallMs"] = wall / n * 1000.0;
  state.counters["frames"] = frames / n;
}
BENCHMARK(BM_StartupToInteractiveMenu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
