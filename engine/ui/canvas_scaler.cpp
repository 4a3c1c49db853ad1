/*
 * Works out a scale factor and hands it to the canvas on the same object. Each setter stores its
 * value and calls Handle, which picks the constant factor or the blend of ratios and passes it to
 * Canvas::SetScaleFactor, where an active canvas is resized.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world/component_registry.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
  float m = std::clamp(match, 0.0f, 1.0f);
  float widthRatio = reference.x > 0.0f ? screen.x / reference.x : 1.0f;
  float heightRatio = reference.y > 0.0f ? screen.y / reference.y : 1.0f;
  // A screen of 2160 by 1080 against a reference of 1080 by 1920 has ratios 2 and 0.5625, so a
  // match of 0.5 gives 1.28125.
  return widthRatio + (heightRatio - widthRatio) * m;
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  Handle();
}

void CanvasScaler::SetScaleFactor(float factor) {
  scaleFactor_ = factor;
  Handle();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
  reference_ = resolution;
  Handle();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = match;
  Handle();
}

void CanvasScaler::Handle() {
  if (!IsActiveAndEnabled()) return;
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas || !canvas->IsRootCanvas() || canvas->RenderMode() == RenderMode::WorldSpace) return;
  if (mode_ == ScaleMode::ConstantPixelSize) {
    canvas->SetScaleFactor(scaleFactor_);
    return;
  }
  canvas->SetScaleFactor(ComputeScaleFactor(canvas->PixelRect().Size(), reference_, match_));
}

void CanvasScaler::OnActivated() {
  ComponentRegistry<CanvasScaler>::Join(this);
  Handle();
}

void CanvasScaler::OnDeactivated() {
  ComponentRegistry<CanvasScaler>::Leave(this);
  // Without this the canvas would keep the last computed factor after the scaler is gone.
  if (Canvas* canvas = GetGameObject().GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

}  // namespace engine
