#pragma once

#include <array>
#include <optional>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/rect.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {

class CanvasHelper;

// The arithmetic the dimming masks share: where a UI target lies on the screen, the box around
// projected points, and the screen rectangle their hole cuts out of the dimming image.
class MaskHole {
 public:
  MaskHole() = delete;

  // The smallest screen box holding every point (x and y only).
  static engine::Rect Bounds(std::span<const glm::vec3> points);
  // The four world corners of a UI rectangle on the screen, in pixels: as they are on a canvas that lies
  // over the screen, projected by its camera on any other canvas.
  static void ScreenCorners(const engine::RectTransform& target, std::array<glm::vec3, 4>& corners,
                            std::array<glm::vec3, 4>& screenCorners);
  // The screen rectangle, in pixels, of the hole's own rectangle.
  static engine::Rect ScreenRect(engine::RectTransform& hole, CanvasHelper* canvasHelper);
  // Sets the hole's size in canvas units: a screen size in pixels, plus padding, times the inverse
  // scale factor (1 without a helper).
  static void SetSize(engine::RectTransform& hole, glm::vec2 pixels, glm::vec2 padding,
                      CanvasHelper* canvasHelper);
};

}  // namespace Tessmor::Brackenkit
