/*
 * Measures three engine costs: a frame that updates many components, a subject publishing to
 * several subscribers, and many tasks waiting on delays. The frame and delay benchmarks drive a
 * Harness step by step, while the subject needs none. Objects and subscriptions are set up before
 * the timed loop, but the delay tasks are created inside it, so their start is measured too.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/rx/subject.h"
#include "engine/tasks/awaitables.h"
#include "engine/testing/harness.h"

namespace {

struct Counter : engine::Component {
  int64_t updates = 0;
  void OnUpdate() override { ++updates; }
};

// One whole frame with 10 000 active components.
void BM_FrameWith10000Components(benchmark::State& state) {
  engine::testing::Harness h(engine::testing::Harness::Options{.temporaryDataFolder = false});
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("c")->AddComponent<Counter>();
  // An untimed step first, so that work done only in the first frame stays out of the result.
  h.Step();
  for (auto _ : state) h.Step();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

// 1 000 000 publications on a subject with 10 subscribers.
void BM_MillionPublicationsTenSubscribers(benchmark::State& state) {
  engine::Subject<int> subject;
  engine::DisposableBag bag;
  // One iteration adds 10 × 499 999 500 000, about 5 · 10^12, too much for 32 bits.
  int64_t sum = 0;
  for (int i = 0; i < 10; ++i) subject.Subscribe([&sum](int v) { sum += v; }).AddTo(bag);
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i) subject.OnNext(i);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MillionPublicationsTenSubscribers)->Unit(benchmark::kMillisecond);

// The task holds done by reference, so the counter must outlive it.
engine::Task<> WaitOnce(double seconds, int& done) {
  co_await engine::Delay(seconds);
  ++done;
}

// 100 000 concurrent delays, started and resumed.
void BM_HundredThousandDelays(benchmark::State& state) {
  engine::testing::Harness h(engine::testing::Harness::Options{.temporaryDataFolder = false});
  for (auto _ : state) {
    int done = 0;
    std::vector<engine::Task<>> tasks;
    tasks.reserve(100000);
    // Waits run from 0 to 0.09 s, 10 000 tasks for each: i = 37 waits 0.07 s.
    for (int i = 0; i < 100000; ++i) tasks.push_back(WaitOnce(0.01 * (i % 10), done));
    while (done < 100000) h.Step();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_HundredThousandDelays)->Unit(benchmark::kMillisecond);

}  // namespace
