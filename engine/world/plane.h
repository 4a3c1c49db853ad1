#pragma once

#include <glm/vec3.hpp>

#include "engine/world/ray.h"

namespace engine {

// An infinite plane: the points p with dot(normal, p) + distance = 0, for a unit normal.
struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  Plane() = default;
  // The plane through `point` facing along `normal` (normalised).
  Plane(glm::vec3 normal, glm::vec3 point);

  // Intersects a ray with the plane. True when the ray meets it ahead of its origin; `enter` is then the
  // distance along the ray. A ray parallel to the plane gives false and 0; a plane behind the origin
  // gives false and the (negative) distance.
  bool Raycast(const Ray& ray, float& enter) const;
  // Signed distance of a point from the plane (positive on the normal's side).
  float GetDistanceToPoint(glm::vec3 point) const;
  glm::vec3 ClosestPointOnPlane(glm::vec3 point) const;
  bool GetSide(glm::vec3 point) const { return GetDistanceToPoint(point) > 0.0f; }
};

}  // namespace engine
