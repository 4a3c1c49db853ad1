/*
 * Builds planes and answers ray and distance queries with dot products against the stored normal.
 */
#include "engine/world/plane.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Plane::Plane(glm::vec3 n, glm::vec3 point) {
  float length = glm::length(n);
  // A zero-length input keeps a zero normal instead of dividing by 0, and distance then comes out
  // as 0 too.
  normal = length > 0.0f ? n / length : glm::vec3(0.0f);
  distance = -glm::dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = glm::dot(ray.direction, normal);
  // For the plane y = 2 (normal (0,1,0), distance -2) and a ray going straight up from the origin,
  // toPlane is 2, along is 1 and enter is 2.
  float toPlane = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(along) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

float Plane::GetDistanceToPoint(glm::vec3 point) const {
  return glm::dot(normal, point) + distance;
}

glm::vec3 Plane::ClosestPointOnPlane(glm::vec3 point) const {
  return point - normal * GetDistanceToPoint(point);
}

}  // namespace engine
