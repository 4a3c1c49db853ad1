#pragma once

#include <time.h>

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/shell/game_manager.h"
#include "kit/services/service_locator.h"
#include "resident_memory.h"

namespace bench {

using namespace Tessmor::Glimmerfold;

// The CPU time of the whole process (every thread), or of the calling thread.
inline double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
inline double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// The real game started headless at 1080 × 1920 with a finished tutorial, stepped at 60 frames a second
// until the menu takes input (its loading view gone). The start is timed from making the engine (the
// application and its systems) on. A software renderer of `stripes` stripes (none for 0) draws that
// first interactive frame and is kept for the frames measured later, so that the process holds no other.
struct MenuGame {
  explicit MenuGame(int stripes)
      : cpuStart(ProcessCpuSeconds()),
        wallStart(std::chrono::steady_clock::now()),
        harnessHolder(std::make_unique<engine::testing::Harness>()),
        harness(*harnessHolder) {
    Tessmor::Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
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
    // That first interactive frame drawn, as a window would show it (here by the software renderer).
    if (started && stripes > 0) {
      renderer = engine::CreateSoftwareRenderer(1080, 1920, stripes);
      if (renderer) engine::FrameDrawer::DrawFrame(*renderer);
    }
    startCpuSeconds = ProcessCpuSeconds() - cpuStart;
    startWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Past the first frames, whose one-off work (first layouts, first glyphs) is not the steady frame.
    harness.StepFrames(30);
  }
  ~MenuGame() { Tessmor::Brackenkit::ServiceLocator::Clear(); }

  double cpuStart;
  std::chrono::steady_clock::time_point wallStart;
  std::unique_ptr<engine::testing::Harness> harnessHolder;
  engine::testing::Harness& harness;
  engine::AssetDatabase database;
  GameManager* manager = nullptr;
  bool started = false;
  int framesToMenu = 0;
  double startCpuSeconds = 0;
  double startWallSeconds = 0;
  std::unique_ptr<engine::Renderer> renderer;
};

// Steps the game a frame per iteration, drawn by the game's software renderer (if it has one), with
// the heap allocations per frame and, for a drawn frame, the process's resident memory as counters.
inline void MeasureFrames(benchmark::State& state, MenuGame& game) {
  engine::Renderer* renderer = game.renderer.get();
  if (renderer) engine::FrameDrawer::DrawFrame(*renderer);
  const AllocationScope allocations;
  for (auto _ : state) {
    game.harness.Step();
    if (renderer) engine::FrameDrawer::DrawFrame(*renderer);
  }
  state.counters["allocsPerFrame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  if (renderer) {
    state.counters["draw_calls"] = renderer->DrawCalls();
    state.counters["residentMB"] = ResidentMegabytes();
  }
}

// The stripe counts a drawn-frame benchmark runs with: 1 (one SDL renderer on this thread, as before the
// stripes), 8, and the default (when it is another).
inline void StripeCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("stripes")->Arg(1)->Arg(8);
  if (engine::DefaultSoftwareStripes() != 8) benchmark->Arg(engine::DefaultSoftwareStripes());
  benchmark->Unit(benchmark::kMillisecond);
}

}  // namespace bench
