#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/files.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/shell/game_manager.h"
#include "game/testing/play_driver.h"
#include "kit/services/service_locator.h"

namespace {

using namespace Tessmor::Glimmerfold;
namespace Brackenkit = Tessmor::Brackenkit;

// Builds the draw lists of a frame and throws them away: the renderer's own work is left out.
class DiscardingRenderer final : public engine::Renderer {
 public:
  glm::ivec2 OutputSize() const override { return {1080, 1920}; }
  std::string Name() const override { return "discarding"; }
  bool IsSoftware() const override { return true; }
  void Clear(glm::vec4) override {}
  std::vector<uint8_t> ReadPixels() override { return {}; }
  void Present() override {}

 protected:
  TextureHandle CreateTexture(const engine::TextureSource&) override { return this; }
  void UpdateTexture(TextureHandle, const engine::TextureSource&) override {}
  void DestroyTexture(TextureHandle) override {}
  void DrawGeometry(TextureHandle, std::span<const engine::Vertex>, std::span<const int>) override {}
};

// The real game at 1080 × 1920 in the first fight of the first level, the hand drawn onto the board and
// the player to move.
struct FightGame {
  FightGame() {
    engine::Log::SetConsoleEnabled(false);
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
    std::string error;
    if (!StartGlimmerfold(harness.App(), database, error)) return;
    GameManager* manager = nullptr;
    Brackenkit::ServiceLocator::GetService(manager);
    if (!manager) return;
    auto& scenes = harness.App().Scenes();
    auto inMenu = [&] {
      return scenes.GetActiveScene() && scenes.GetActiveScene()->Name() == kMenuSceneName &&
             !manager->TransitionRunning() && !manager->loadingScreenUI->ActiveSelf();
    };
    if (!harness.RunUntil(inMenu, 900)) return;
    harness.RunFor(1.0);
    auto* menu = engine::FindFirstObjectByType<MenuController>();
    if (!menu) return;
    testing::PlayDriver driver(harness);
    driver.Press(*menu->playButton);
    fight = nullptr;
    if (!harness.RunUntil(
            [&] {
              fight = testing::PlayDriver::CurrentFight();
              return fight && testing::PlayDriver::ReadyForPlay(*fight);
            },
            1500))
      return;
    // Past the draw's last tweens and the first frames' one-off work.
    harness.RunFor(1.0);
    started = testing::PlayDriver::ReadyForPlay(*fight);
  }
  ~FightGame() { Brackenkit::ServiceLocator::Clear(); }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  Stages::FightStage* fight = nullptr;
  bool started = false;
};

// One frame of a fight waiting for the player: input, update, layout, the event system's raycast and the
// frame's draw lists, without rasterizing.
void BM_FightWaitingForInputFrame(benchmark::State& state) {
  FightGame game;
  if (!game.started) return state.SkipWithError("the fight did not start");
  DiscardingRenderer renderer;
  engine::FrameDrawer::DrawFrame(renderer);
  const bench::AllocationScope allocations;
  for (auto _ : state) {
    game.harness.Step();
    engine::FrameDrawer::DrawFrame(renderer);
  }
  state.counters["allocsPerFrame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FightWaitingForInputFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
