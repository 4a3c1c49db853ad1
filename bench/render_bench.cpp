/*
 * Builds one UI scene and times different slices of a frame over it: drawing with a software
 * renderer, drawing with changing text, building geometry for a renderer that draws nothing, and
 * stepping the engine. Each benchmark makes its own Scene, whose harness runs the engine the
 * objects live in and whose first step comes before any timing. The drawing benchmarks then call
 * FrameDrawer without stepping the harness, while the engine-frame ones step it without drawing,
 * so the two costs stay apart.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "null_renderer.h"
#include "resident_memory.h"

namespace {

using namespace engine;

using bench::NullRenderer;

// 500 images (flat, sprites, and filled ones) and 100 rich-text labels on a 1080 × 1920 overlay canvas.
std::vector<Text*> BuildScene() {
  Screen::SetSize(1080, 1920);
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  GameObject* canvas = GameObject::CreateUi("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
  const Sprite* sprites[] = {nullptr, Resources::LoadSprite("disc"), Resources::LoadSprite("panel"),
                             Resources::LoadSprite("gem")};
  for (int i = 0; i < 500; ++i) {
    GameObject* object = GameObject::CreateUi("Image", canvas);
    RectTransform* rect = object->GetRectTransform();
    rect->SetAnchoredPosition({Random::Range(-500.0f, 500.0f), Random::Range(-900.0f, 900.0f)});
    rect->SetSizeDelta({Random::Range(40.0f, 160.0f), Random::Range(40.0f, 160.0f)});
    auto* image = object->AddComponent<Image>();
    // The four entries take turns, so 125 images each use no sprite, the disc, the panel and the
    // gem.
    image->SetSprite(sprites[i % 4]);
    image->SetColor({Random::Value(), Random::Value(), Random::Value(), 0.8f});
    // Every fifth image is filled, 100 in all: i = 0, 10, 20 sweep radially and i = 5, 15, 25
    // horizontally. As 5 and 4 share no factor, the filled ones still go through all four sprite
    // entries.
    if (i % 5 == 0) {
      image->SetType(ImageType::Filled);
      image->SetFillMethod(i % 10 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal);
      image->SetFillAmount(0.6f);
    }
  }
  std::vector<Text*> labels;
  for (int i = 0; i < 100; ++i) {
    GameObject* object = GameObject::CreateUi("Label", canvas);
    RectTransform* rect = object->GetRectTransform();
    rect->SetAnchoredPosition({Random::Range(-300.0f, 300.0f), Random::Range(-900.0f, 900.0f)});
    rect->SetSizeDelta({420, 60});
    auto* label = object->AddComponent<Text>();
    label->SetFontSize(36);
    label->SetText(fmt::format("Score {0} <color=#FFAA00FF>x2.5</color>", 1000 + i));
    labels.push_back(label);
  }
  return labels;
}

// Member order matters: the harness is initialized before the labels, because BuildScene creates
// its objects inside the running engine. The label pointers are borrowed from those objects and
// must not be used once the harness is gone.
struct Scene {
  testing::Harness harness{testing::Harness::Options{.temporaryDataFolder = false}};
  std::vector<Text*> labels = BuildScene();
  Scene() { harness.Step(); }
};

// The whole frame rasterized by the software renderer at 1080 × 1920, drawn by that many stripes (1 is
// one SDL renderer on this thread, as before the stripes).
void BM_SoftwareFrame500Images100Labels(benchmark::State& state) {
  Scene scene;
  std::unique_ptr<Renderer> renderer = CreateSoftwareRenderer(1080, 1920, int(state.range(0)));
  // Drawn once before the loop so that first-frame work stays out of the timing.
  FrameDrawer::DrawFrame(*renderer);
  for (auto _ : state) FrameDrawer::DrawFrame(*renderer);
  state.counters["draw_calls"] = renderer->DrawCalls();
  // Read while the renderer is still alive, so its buffers are part of the figure.
  state.counters["residentMB"] = bench::ResidentMegabytes();
}
BENCHMARK(BM_SoftwareFrame500Images100Labels)
    ->ArgName("stripes")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond);

// The same frame with every label's text changed each frame (layout and glyphs again).
void BM_SoftwareFrameWithChangingLabels(benchmark::State& state) {
  Scene scene;
  Renderer* renderer = RenderSystem::Current().Offscreen(1080, 1920);
  int n = 0;
  for (auto _ : state) {
    // The counter runs on across labels and frames, so a label moves on by 100 each frame (the
    // first shows 0, 100, 200) and never gets the text it already has, even where the modulo
    // wraps: 9900 is followed by 1.
    for (Text* label : scene.labels)
      label->SetText(fmt::format("Score {0} <color=#FFAA00FF>x2.5</color>", n++ % 9999));
    FrameDrawer::DrawFrame(*renderer);
  }
}
BENCHMARK(BM_SoftwareFrameWithChangingLabels)->Unit(benchmark::kMillisecond);

// Only the scene walk and the geometry of that frame, without rasterizing.
void BM_FrameGeometryOnly(benchmark::State& state) {
  Scene scene;
  NullRenderer renderer;
  FrameDrawer::DrawFrame(renderer);
  // Drops the warm-up frame's triangles; otherwise the average below would divide one frame too
  // many by the iteration count.
  renderer.triangles = 0;
  for (auto _ : state) FrameDrawer::DrawFrame(renderer);
  state.counters["triangles_per_frame"] = double(renderer.triangles) / double(state.iterations());
}
BENCHMARK(BM_FrameGeometryOnly)->Unit(benchmark::kMillisecond);

// A whole engine frame (input, update, layout pass, …) with the scene, without drawing.
void BM_EngineFrameWithUi(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.harness.Step();
}
BENCHMARK(BM_EngineFrameWithUi)->Unit(benchmark::kMicrosecond);

// The same with an event system raycasting the 600 graphics under a moving pointer every frame.
void BM_EngineFrameWithUiAndPointer(benchmark::State& state) {
  Scene scene;
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  float x = 0;
  for (auto _ : state) {
    // Sweeps right in steps of 7 along one row, from 7 up to 1001, then returns to 0: a cycle of
    // 144 positions. The move is queued before the step so that this frame handles it.
    x = x > 1000 ? 0 : x + 7;
    Input::SimulatePointerMove({x, 960});
    scene.harness.Step();
  }
}
BENCHMARK(BM_EngineFrameWithUiAndPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
