#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and rectangles. A camera of nullptr means an overlay canvas, whose
// world positions are screen pixels.
class RectTransformUtility {
 public:
  // The point in `rect`'s local space where the screen point meets the rectangle's plane; false when
  // the camera's ray misses that plane. `distance` is how far along the ray (0 for overlays).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const Camera* camera, glm::vec2& localPoint,
                                                 float* distance = nullptr);
  // The same point in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const Camera* camera, glm::vec3& worldPoint);
  // Whether the screen point lies over the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                           const Camera* camera);
  // A world point on the screen (through the camera, or as it is for overlays).
  static glm::vec2 WorldToScreenPoint(const Camera* camera, glm::vec3 worldPoint);
};

}  // namespace engine
