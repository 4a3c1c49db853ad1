#include <memory>

#include <benchmark/benchmark.h>

#include "menu_game.h"

namespace {

using bench::MenuGame;

// One frame of the idle menu: input, update, layout and the event system's raycast, without drawing.
void BM_IdleMenuFrame(benchmark::State& state) {
  MenuGame game(0);
  if (!game.started) return state.SkipWithError("the menu did not start");
  bench::MeasureFrames(state, game);
}
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the headless software renderer at 1080 × 1920, in that many stripes (1 is one
// SDL renderer on this thread, as before the stripes).
void BM_IdleMenuFrameSoftware1080x1920(benchmark::State& state) {
  MenuGame game(int(state.range(0)));
  if (!game.started) return state.SkipWithError("the menu did not start");
  bench::MeasureFrames(state, game);
}
BENCHMARK(BM_IdleMenuFrameSoftware1080x1920)->Apply(bench::StripeCounts);

// From making the engine to the first frame of the interactive menu, drawn: the CPU time of the process
// (every thread), the wall time, and the frames it took. The loading view's fades and progress run on
// stepped frames, so they cost only their frames' own work.
void BM_StartupToInteractiveMenu(benchmark::State& state) {
  double cpu = 0, wall = 0, frames = 0;
  for (auto _ : state) {
    MenuGame game(engine::DefaultSoftwareStripes());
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
