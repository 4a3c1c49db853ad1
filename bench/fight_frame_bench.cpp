#include <memory>

#include <benchmark/benchmark.h>

#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/testing/play_driver.h"
#include "allocation_counter.h"
#include "engine/render/frame_drawer.h"
#include "menu_game.h"
#include "null_renderer.h"

namespace {

using namespace Tessmor::Glimmerfold;

// The real game from the menu into the first fight of the first level, run until the fight waits for
// the player: the hand drawn onto the board, both fighters and their stats panels shown (drawn by a
// software renderer of `stripes` stripes, none for 0).
struct FirstFight {
  bench::MenuGame game;
  bool ready = false;

  explicit FirstFight(int stripes) : game(stripes) {
    auto* menu = game.started ? engine::FindFirstObjectByType<MenuController>() : nullptr;
    if (!menu) return;
    testing::PlayDriver driver(game.harness);
    driver.Press(*menu->playButton);
    Stages::FightStage* fight = nullptr;
    ready = game.harness.RunUntil(
        [&] {
          fight = testing::PlayDriver::CurrentFight();
          return fight && testing::PlayDriver::ReadyForPlay(*fight);
        },
        3000);
    // The drawn runes settle on their cells, and the first frames' one-off work is done.
    if (ready) game.harness.RunFor(1.0);
  }
};

// One frame of the fight waiting for input: input, update, layout and raycast, without drawing.
void BM_FightFrame(benchmark::State& state) {
  FirstFight fight(0);
  if (!fight.ready) return state.SkipWithError("the first fight did not come to the player's turn");
  bench::MeasureFrames(state, fight.game);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// The same frame with its draw lists built (and handed to a renderer that draws nothing): everything a
// steady frame does on this thread but rasterize.
void BM_FightFrameWithDrawLists(benchmark::State& state) {
  FirstFight fight(0);
  if (!fight.ready) return state.SkipWithError("the first fight did not come to the player's turn");
  bench::NullRenderer renderer;
  engine::FrameDrawer::DrawFrame(renderer);
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    fight.game.harness.Step();
    engine::FrameDrawer::DrawFrame(renderer);
  }
  state.counters["allocsPerFrame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightFrameWithDrawLists)->Unit(benchmark::kMicrosecond);

// One frame of the fight waiting for input (update and draw) by the software renderer at 1080 × 1920, in
// that many stripes (1 is one SDL renderer on this thread, as before the stripes).
void BM_FightFrameSoftware1080x1920(benchmark::State& state) {
  FirstFight fight(int(state.range(0)));
  if (!fight.ready) return state.SkipWithError("the first fight did not come to the player's turn");
  bench::MeasureFrames(state, fight.game);
}
BENCHMARK(BM_FightFrameSoftware1080x1920)->Apply(bench::StripeCounts);

}  // namespace
