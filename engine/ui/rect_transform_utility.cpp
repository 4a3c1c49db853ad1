/*
 * Turns screen points into points on a rectangle's plane by casting a ray, and world points back
 * into screen points. The world-space conversion does the ray work, the local-space one builds on
 * it and the containment test on that, so a miss travels up as false. Passing no camera switches
 * to overlay rules, where x and y are the same on screen and in the world.
 */
#include "engine/ui/rect_transform_utility.h"

#include <glm/geometric.hpp>

#include "engine/core/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/plane.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec3& worldPoint) {
  glm::vec3 origin = rect.Position();
  glm::vec3 normal = rect.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  // Without a camera the ray starts 100 units before the rectangle's origin and runs along +z, so
  // the hit keeps the screen point's x and y.
  Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                   : Ray(glm::vec3(screenPoint, origin.z - 100.0f), {0, 0, 1});
  Plane plane(normal, origin);
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) {
    // An overlay rectangle turned edge-on, or a plane behind the camera.
    if (camera) return false;
    worldPoint = glm::vec3(screenPoint, origin.z);
    return true;
  }
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec2& localPoint, float* distance) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  localPoint = glm::vec2(rect.InverseTransformPoint(world));
  // The straight-line length from the camera's view position, not the `enter` value of the ray
  // cast.
  if (distance) *distance = camera ? glm::length(world - camera->ViewPosition()) : 0.0f;
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
  glm::vec2 local;
  // A miss ends the test before `local`, still unset then, is read.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, glm::vec3 worldPoint) {
  return camera ? glm::vec2(camera->WorldToScreenPoint(worldPoint)) : glm::vec2(worldPoint);
}

}  // namespace engine
