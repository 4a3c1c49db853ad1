/*
 * Works out, without state of its own, screen boxes for UI targets and for the mask's hole, and
 * turns pixel sizes into canvas units. The box of a target's projected points gives the hole its
 * size; the hole's own screen rectangle is then read back for the dimming image.
 */
#include "kit/ui/mask_hole.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Brackenkit {

engine::Rect MaskHole::Bounds(std::span<const glm::vec3> points) {
  if (points.empty()) return {};
  // Starting from the first point rather than from zero keeps the origin out of the box: x values
  // 340 and 460 give a left edge of 340 and a width of 120.
  float minX = points[0].x, maxX = points[0].x;
  float minY = points[0].y, maxY = points[0].y;
  for (const glm::vec3& point : points) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
  return engine::Rect{minX, minY, maxX - minX, maxY - minY};
}

void MaskHole::ScreenCorners(const engine::RectTransform& target, std::array<glm::vec3, 4>& corners,
                             std::array<glm::vec3, 4>& screenCorners) {
  target.GetWorldCorners(corners);
  engine::Canvas* canvas = target.GetGameObject().GetComponentInParent<engine::Canvas>(true);
  engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  // nullptr for a canvas over the screen, whose world positions are screen pixels.
  engine::Camera* camera = root ? root->EventCamera() : nullptr;
  for (size_t i = 0; i < corners.size(); ++i)
    screenCorners[i] = camera ? camera->WorldToScreenPoint(corners[i]) : corners[i];
}

engine::Rect MaskHole::ScreenRect(engine::RectTransform& hole, CanvasHelper* canvasHelper) {
  if (canvasHelper) return canvasHelper->GetScreenRect(hole);
  // Without a helper the world corners are taken as pixels, which holds for a canvas over the
  // screen.
  const std::array<glm::vec3, 4> corners = hole.WorldCorners();
  return Bounds(corners);
}

void MaskHole::SetSize(engine::RectTransform& hole, glm::vec2 pixels, glm::vec2 padding,
                       CanvasHelper* canvasHelper) {
  const glm::vec2 inverse = canvasHelper ? canvasHelper->ScaleFactorInv() : glm::vec2(1.0f);
  // Padding is in pixels, so it joins the size before scaling: (100 + 20) × 0.5 gives 60 units.
  hole.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, (pixels.x + padding.x) * inverse.x);
  hole.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, (pixels.y + padding.y) * inverse.y);
}

}  // namespace Tessmor::Brackenkit
