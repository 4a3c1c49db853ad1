/*
 * Times the engine's tween manager as it advances large sets of tweens by a fixed frame step. The
 * four benchmarks share one shape: silence console logging, construct an `Application`, create
 * objects or floats to animate, then fetch `TweenManager::Current()` and call `Update` in the
 * timed loop. In the first three the tweens are started before the loop and repeat endlessly, so
 * the load stays the same from one iteration to the next. The last starts its tweens inside the
 * loop, so the cost of creating and completing them is part of its result.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The tween update of one frame with `range(0)` transform moves running (endless yo-yo, so none ends).
void BM_TweenUpdateTransformMoves(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Application app;
  std::vector<engine::GameObject*> objects;
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto* go = engine::GameObject::Create("rune");
    // Durations differ by a millisecond per object, from 0.5 s for the first to 2.499 s for the
    // last of 2000, so the moves don't all turn round in the same frame.
    engine::DOLocalMove(go->GetTransform(), {1.0f, 2.0f, 3.0f}, 0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
    objects.push_back(go);
  }
  auto& manager = engine::TweenManager::Current();
  for (auto _ : state) manager.Update(kFrame);
  state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateTransformMoves)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same with float tweens through a getter and a setter, some with punches and eases mixed in.
void BM_TweenUpdateMixed(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Application app;
  // `make_unique` zeroes the array, so the float tweens begin at 0. It is never resized, so the
  // addresses held by the getters and setters stay valid while the loop runs.
  auto values = std::make_unique<float[]>(static_cast<size_t>(state.range(0)));
  std::vector<engine::GameObject*> objects;
  for (int64_t i = 0; i < state.range(0); ++i) {
    float* v = &values[static_cast<size_t>(i)];
    // An even mix: with an argument of 2000, each of the four kinds gets 500 tweens.
    switch (i % 4) {
      case 0:
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.7f)
            .SetEase(engine::Ease::OutBounce)
            .SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.9f)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1);
        break;
      case 2: {
        auto* go = engine::GameObject::Create("pop");
        engine::DOPunchScale(go->GetTransform(), glm::vec3(0.3f), 0.4f).SetLoops(-1);
        objects.push_back(go);
        break;
      }
      default: {
        auto* go = engine::GameObject::Create("spin");
        engine::DOLocalRotate(go->GetTransform(), {0.0f, 0.0f, 180.0f}, 0.3f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        objects.push_back(go);
        break;
      }
    }
  }
  auto& manager = engine::TweenManager::Current();
  for (auto _ : state) manager.Update(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateMixed)->Arg(2000)->Unit(benchmark::kMicrosecond);

// 500 endless sequences of four tweens each (2000 tweens in all).
void BM_TweenUpdateSequences(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Application app;
  // Keep the argument a multiple of four. With 2002 the division would still make 500 sequences,
  // or 2000 tweens, while the item count below would claim 2002 per iteration.
  for (int64_t i = 0; i < state.range(0) / 4; ++i) {
    auto* go = engine::GameObject::Create("item");
    engine::Transform& t = go->GetTransform();
    engine::Sequence seq;
    seq.Append(engine::DOLocalMove(t, {1.0f, 0.0f, 0.0f}, 0.3f))
        .Join(engine::DOScale(t, 1.2f, 0.3f))
        .Append(engine::DOLocalMove(t, {0.0f, 1.0f, 0.0f}, 0.5f).SetEase(engine::Ease::InCubic))
        .Join(engine::DOScale(t, 1.0f, 0.5f))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  auto& manager = engine::TweenManager::Current();
  for (auto _ : state) manager.Update(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdateSequences)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Starting 2000 tweens and running them to their end (0.25 s at 60 frames a second).
void BM_TweenStartAndFinish(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Application app;
  std::vector<engine::GameObject*> objects;
  for (int64_t i = 0; i < state.range(0); ++i) objects.push_back(engine::GameObject::Create("rune"));
  auto& manager = engine::TweenManager::Current();
  for (auto _ : state) {
    // Starting the tweens is timed here, while creating the objects above is not.
    for (auto* go : objects) engine::DOScale(go->GetTransform(), 1.1f, 0.25f);
    // The frame count and the duration belong together: 15 steps of 1/60 s make 0.25 s. With a
    // longer duration, unfinished tweens would pile up from one iteration to the next.
    for (int frame = 0; frame < 15; ++frame) manager.Update(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStartAndFinish)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
