#include "kit/ui/overlay_mask.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/camera.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Brackenkit {

void OverlayMask::OnActivated() {
  HideMask();
}

void OverlayMask::ShowMask(engine::RectTransform* maskTarget, float) {
  if (canvasHelper) canvasHelper->UpdateScaleFactor();
  maskTargetRectTransform = maskTarget;
  showMask = true;
  maskTargetCanvas =
      maskTarget ? maskTarget->GetGameObject().GetComponentInParent<engine::Canvas>(true) : nullptr;
  if (maskTarget) {
    engine::Log::Info(*maskTarget, "Mask target: {0}", maskTarget->GetGameObject().Name());
  } else {
    engine::Log::Info("Mask target: {0}", std::string());
  }
  if (maskOverlay) maskOverlay->SetActive(true);
}

void OverlayMask::ShowMask(glm::vec2 pos, glm::vec2 size) {
  if (maskOverlay) maskOverlay->SetActive(true);
  if (engine::RectTransform* hole = mask.Get()) {
    hole->SetPosition({pos.x, pos.y, 0.0f});
    hole->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    hole->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
  }
  ApplyHole(true);
}

void OverlayMask::ShowMask(engine::Transform* followTarget, glm::vec3) {
  target = followTarget;
  follow = true;
  if (maskOverlay) maskOverlay->SetActive(true);
}

void OverlayMask::ShowMask(glm::vec3, glm::vec3) {
  target.Reset();
  follow = false;
}

void OverlayMask::HideMask() {
  showMask = false;
  ApplyHole(false);
  if (maskOverlay) maskOverlay->SetActive(false);
}

void OverlayMask::OnUpdate() {
  if (!showMask) return;
  if (targetMode == TargetMode::TwoD) {
    UpdateMaskPositionForRectTransform();
  } else {
    UpdateMaskPosition();
  }
}

void OverlayMask::UpdateMaskPositionForRectTransform() {
  engine::RectTransform* maskTarget = maskTargetRectTransform.Get();
  engine::RectTransform* hole = mask.Get();
  if (!maskTarget || !hole) {
    if (showMask && !maskTarget) {
      engine::Log::Warning(*this, "The mask target is gone: the hole is cleared");
      showMask = false;
      ApplyHole(false);
    }
    return;
  }
  // Overlay canvases lie over the screen in pixels, so their corners need no camera; other canvases
  // are projected by the camera that draws them.
  engine::Canvas* canvas = maskTargetCanvas.Get();
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  engine::Camera* camera = root ? root->EventCamera() : nullptr;
  maskTarget->GetWorldCorners(corners);
  for (size_t i = 0; i < corners.size(); ++i)
    screenCorners[i] = camera ? camera->WorldToScreenPoint(corners[i]) : corners[i];

  float minX = screenCorners[0].x, maxX = screenCorners[0].x;
  float minY = screenCorners[0].y, maxY = screenCorners[0].y;
  for (const glm::vec3& corner : screenCorners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  const glm::vec2 inverse = canvasHelper ? canvasHelper->ScaleFactorInv() : glm::vec2(1.0f);
  hole->SetPosition({minX + (maxX - minX) * 0.5f, minY + (maxY - minY) * 0.5f, 0.0f});
  hole->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                  (maxX - minX + maskPadding.x) * inverse.x);
  hole->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                  (maxY - minY + maskPadding.y) * inverse.y);
  ApplyHole(true);
}

void OverlayMask::UpdateMaskPosition() {
  engine::Transform* followed = target.Get();
  engine::RectTransform* hole = mask.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (!followed || !hole || !camera) return;
  hole->SetPosition(camera->WorldToScreenPoint(followed->Position()));
  ApplyHole(true);
}

void OverlayMask::ApplyHole(bool cut) {
  engine::GameObject* overlay = maskOverlay.Get();
  engine::Image* image = overlay ? overlay->GetComponentInChildren<engine::Image>(true) : nullptr;
  if (!image) return;
  engine::RectTransform* hole = mask.Get();
  if (!cut || !hole) {
    image->SetHole(std::nullopt);
    return;
  }
  if (CanvasHelper* helper = canvasHelper.Get()) {
    image->SetHole(helper->GetScreenRect(*hole));
    return;
  }
  std::array<glm::vec3, 4> holeCorners = hole->WorldCorners();
  image->SetHole(engine::Rect{holeCorners[0].x, holeCorners[0].y, holeCorners[2].x - holeCorners[0].x,
                              holeCorners[2].y - holeCorners[0].y});
}

}  // namespace Tessmor::Brackenkit
