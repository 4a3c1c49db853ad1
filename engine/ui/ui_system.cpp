#include "engine/ui/ui_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/world/component_registry.h"

namespace engine {

UiSystem::UiSystem() {
  screenSubscription_ = Screen::SizeChanged().Subscribe([this](const glm::ivec2&) { RefreshCanvases(); });
}

UiSystem::~UiSystem() {
  screenSubscription_.Dispose();
}

void UiSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Render) PrepareFrame();
}

void UiSystem::RefreshCanvases() {
  if (auto* scalers = ComponentRegistry<CanvasScaler>::Find()) {
    std::vector<CanvasScaler*> items = scalers->Items();
    for (CanvasScaler* scaler : items) scaler->Handle();
  }
  if (auto* canvases = ComponentRegistry<Canvas>::Find()) {
    std::vector<Canvas*> items = canvases->Items();
    for (Canvas* canvas : items) canvas->UpdateRootTransform();
  }
}

void UiSystem::PrepareFrame(bool force) {
  int64_t frame = Time::FrameCount();
  if (!force && frame == preparedFrame_) return;
  preparedFrame_ = frame;
  RefreshCanvases();
  auto* canvases = ComponentRegistry<Canvas>::Find();
  if (!canvases) return;
  std::vector<Canvas*> items = canvases->Items();
  std::unordered_map<int32_t, std::unordered_map<int32_t, uint64_t>> kept;
  for (Canvas* canvas : items) {
    if (!canvas->IsRootCanvas()) continue;
    auto& signatures = layoutSignatures_[canvas->GetInstanceID()];
    LayoutRebuilder::RebuildChanged(canvas->GetGameObject(), signatures);
    kept[canvas->GetInstanceID()] = std::move(signatures);
  }
  layoutSignatures_.swap(kept);
}

}  // namespace engine
