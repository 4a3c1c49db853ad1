#include "engine/ui/ui_system.h"

#include <algorithm>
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
  // By position rather than over a copy, so that a frame allocates nothing here; a scaler or canvas that
  // joins or leaves meanwhile cannot leave a dangling walk behind.
  if (auto* scalers = ComponentRegistry<CanvasScaler>::Find()) {
    for (size_t i = 0; i < scalers->Items().size(); ++i) scalers->Items()[i]->Handle();
  }
  if (auto* canvases = ComponentRegistry<Canvas>::Find()) {
    for (size_t i = 0; i < canvases->Items().size(); ++i) canvases->Items()[i]->UpdateRootTransform();
  }
}

void UiSystem::PrepareFrame(bool force) {
  int64_t frame = Time::FrameCount();
  if (!force && frame == preparedFrame_) return;
  preparedFrame_ = frame;
  RefreshCanvases();
  auto* canvases = ComponentRegistry<Canvas>::Find();
  if (!canvases) return;
  // The signatures of the root canvases are kept from frame to frame; those of canvases gone (or no
  // longer roots) are dropped. Nothing is rebuilt or copied when the canvases stay the same.
  rootCanvasIds_.clear();
  for (size_t i = 0; i < canvases->Items().size(); ++i) {
    Canvas* canvas = canvases->Items()[i];
    if (!canvas->IsRootCanvas()) continue;
    rootCanvasIds_.push_back(canvas->GetInstanceID());
    LayoutRebuilder::RebuildChanged(canvas->GetGameObject(), layoutSignatures_[canvas->GetInstanceID()]);
  }
  std::erase_if(layoutSignatures_, [this](const auto& entry) {
    return std::find(rootCanvasIds_.begin(), rootCanvasIds_.end(), entry.first) == rootCanvasIds_.end();
  });
}

}  // namespace engine
