/*
 * Dims the screen with an overlay and keeps a hole in its image over a target. Depending on the
 * overload, ShowMask stores a target, places the hole at once or forgets the world target. While
 * showMask is set, OnUpdate places the hole anew in each frame, taking the UI or the camera path
 * by targetMode. A placement moves the hole's rectangle first and then calls ApplyHole, which
 * measures that rectangle to cut the image.
 */
#include "kit/ui/overlay_mask.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/camera.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/mask_hole.h"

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
  // Comes after the move and both size changes, because the cut is measured from the rectangle as
  // it stands.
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
  // Reached when the target was destroyed or null was passed to ShowMask. Clearing showMask stops
  // the updates, so the warning is logged once and not in each frame; the overlay's active state
  // is left alone.
  if (!maskTarget) {
    engine::Log::Warning(*this, "The mask target is gone: the hole is cleared");
    showMask = false;
    ApplyHole(false);
    return;
  }
  if (!hole) return;
  MaskHole::ScreenCorners(*maskTarget, corners, screenCorners);
  const engine::Rect bounds = MaskHole::Bounds(screenCorners);
  hole->SetPosition(glm::vec3(bounds.Center(), 0.0f));
  // The centre is used in screen pixels, but the size is converted to canvas units after padding:
  // at a scale factor of 2, a box 100 pixels wide with 20 of padding becomes 120 / 2 = 60 units.
  MaskHole::SetSize(*hole, bounds.Size(), maskPadding, canvasHelper.Get());
  ApplyHole(true);
}

void OverlayMask::UpdateMaskPosition() {
  engine::Transform* followed = target.Get();
  engine::RectTransform* hole = mask.Get();
  engine::Camera* camera = engine::Camera::Main();
  // A missing piece only skips this frame: the hole stays where it was and, with showMask still
  // set, the next update tries again.
  if (!followed || !hole || !camera) return;
  hole->SetPosition(camera->WorldToScreenPoint(followed->Position()));
  ApplyHole(true);
}

void OverlayMask::ApplyHole(bool cut) {
  engine::GameObject* overlay = maskOverlay.Get();
  engine::Image* image = overlay ? overlay->GetComponentInChildren<engine::Image>(true) : nullptr;
  if (!image) return;
  engine::RectTransform* hole = mask.Get();
  // A request to cut without a hole rectangle takes the other branch and clears the image's hole.
  if (cut && hole) {
    image->SetHole(MaskHole::ScreenRect(*hole, canvasHelper.Get()));
  } else {
    image->SetHole(std::nullopt);
  }
}

}  // namespace Tessmor::Brackenkit
