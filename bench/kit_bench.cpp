// Benchmarks of the kit: pool churn and a save-sized JSON round trip.
#include <benchmark/benchmark.h>

#include "game/shell/save_data.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/testing/harness.h"
#include "kit/services/pool_manager.h"
#include "kit/services/read_write_helper.h"

namespace {

using Tessmor::Brackenkit::PoolManager;
using Tessmor::Brackenkit::ReadWriteHelper;

class Visual : public engine::Component {};

const engine::TemplateAsset* VisualTemplate() {
  static const engine::TemplateAsset* asset =
      engine::TemplateAsset::Register("Bench.Visual", [](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create("Visual", parent);
        root->AddComponent<Visual>();
        return root;
      });
  return asset;
}

// Hands out `batch` instances and releases them again, until 100 000 instances have gone round.
void BM_PoolGetReleaseChurn(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  const int total = 100000;
  engine::testing::Harness harness;
  auto* manager = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
  std::vector<Visual*> live;
  live.reserve(static_cast<size_t>(batch));
  for (auto _ : state) {
    for (int done = 0; done < total; done += batch) {
      for (int i = 0; i < batch; ++i) live.push_back(manager->Get<Visual>(VisualTemplate()));
      for (Visual* visual : live) manager->Release(visual->GetGameObject());
      live.clear();
    }
  }
  state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_PoolGetReleaseChurn)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One instance handed out and released, again and again, while `live` others stay handed out: the
// cost per round should not grow with the number of live objects.
void BM_PoolChurnBesideLiveObjects(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  engine::testing::Harness harness;
  auto* manager = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
  std::vector<Visual*> held;
  held.reserve(static_cast<size_t>(live));
  for (int i = 0; i < live; ++i) held.push_back(manager->Get<Visual>(VisualTemplate()));
  for (auto _ : state) {
    Visual* visual = manager->Get<Visual>(VisualTemplate());
    manager->Release(visual->GetGameObject());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolChurnBesideLiveObjects)->Arg(100)->Arg(10000);

// The same churn returned by deactivation: each batch is deactivated and served by the after-frame pass.
void BM_PoolDeferredReleaseChurn(benchmark::State& state) {
  const int batch = static_cast<int>(state.range(0));
  const int total = 100000;
  engine::testing::Harness harness;
  auto* manager = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
  std::vector<Visual*> live;
  for (auto _ : state) {
    for (int done = 0; done < total; done += batch) {
      for (int i = 0; i < batch; ++i) live.push_back(manager->Get<Visual>(VisualTemplate()));
      for (Visual* visual : live) visual->GetGameObject().SetActive(false);
      live.clear();
      harness.StepFrames(2);
    }
  }
  state.SetItemsProcessed(state.iterations() * total);
}
BENCHMARK(BM_PoolDeferredReleaseChurn)->Arg(1000)->Unit(benchmark::kMillisecond);

// A save file of a well-used game.
Tessmor::Glimmerfold::SaveData SampleSave() {
  Tessmor::Glimmerfold::SaveData save;
  save.currency1 = 1234;
  for (int i = 0; i < 30; ++i) save.numLevelsCompleted.Set("Level " + std::to_string(i), i % 7);
  for (int i = 0; i < 40; ++i) save.unlockedJokers.push_back("Joker of the " + std::to_string(i) + "th Rune");
  save.onboardingLevelCompleted = true;
  return save;
}

// Indented text and back, in memory.
void BM_JsonSaveRoundTripInMemory(benchmark::State& state) {
  const Tessmor::Glimmerfold::SaveData save = SampleSave();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = ReadWriteHelper::Serialize(save, engine::JsonFormatting::Indented);
    auto back = ReadWriteHelper::Deserialize<Tessmor::Glimmerfold::SaveData>(text);
    bytes = text.size();
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonSaveRoundTripInMemory)->Unit(benchmark::kMicrosecond);

// An atomic write to the disk (flushed) and a read back.
void BM_JsonSaveRoundTripOnDisk(benchmark::State& state) {
  engine::testing::Harness harness;
  const std::string folder = harness.TempFolder().string();
  const Tessmor::Glimmerfold::SaveData save = SampleSave();
  ReadWriteHelper helper;
  for (auto _ : state) {
    helper.WriteSync(save, engine::JsonFormatting::Indented, folder, "player.save");
    auto back = helper.ReadSync<Tessmor::Glimmerfold::SaveData>(folder, "player.save");
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_JsonSaveRoundTripOnDisk)->Unit(benchmark::kMicrosecond);

// The asynchronous pair as the game uses it: background transfer, completion on the frame loop.
void BM_JsonSaveRoundTripAsync(benchmark::State& state) {
  engine::testing::Harness harness;
  const std::string folder = harness.TempFolder().string();
  const Tessmor::Glimmerfold::SaveData save = SampleSave();
  ReadWriteHelper helper;
  for (auto _ : state) {
    auto write = helper.WriteAsync(save, engine::JsonFormatting::Indented, folder, "player.save");
    harness.RunUntil([&] { return write.IsDone(); });
    auto read = helper.ReadAsync<Tessmor::Glimmerfold::SaveData>(folder, "player.save");
    harness.RunUntil([&] { return read.IsDone(); });
    benchmark::DoNotOptimize(read.Result());
  }
}
BENCHMARK(BM_JsonSaveRoundTripAsync)->Unit(benchmark::kMicrosecond);

}  // namespace
