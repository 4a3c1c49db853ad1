/*
 * Intersects world rays with a box that may be rotated and unevenly scaled, and measures the same
 * box in world axes. Both methods read the object's matrix at the time of the call, so nothing is
 * cached. The ray test moves the ray into local space, where the box is axis-aligned, and clips it
 * against one pair of faces per axis.
 */
#include "engine/world/box_collider.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/transform.h"

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  glm::mat4 toLocal = glm::inverse(toWorld);
  // In local space the ray's parameter still measures world distance along the world direction.
  glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  // Not normalized on purpose: under a scale of 2, a face 4 world units away is 2 local units
  // away, but the direction shrinks to 0.5, so t stays 4.
  glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  glm::vec3 min = center_ - glm::abs(size_) * 0.5f, max = center_ + glm::abs(size_) * 0.5f;
  float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces would divide by zero; it either runs between them or misses.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
      continue;
    }
    float t0 = (min[axis] - origin[axis]) / direction[axis];
    float t1 = (max[axis] - origin[axis]) / direction[axis];
    float sign = -1.0f;
    // Travelling towards negative, the ray enters through the max face, so the normal flips to +1.
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // A negative entry means the box lies behind the origin or the origin is inside it.
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
  glm::vec3 localNormal(0.0f);
  localNormal[enterAxis] = enterSign;
  hit.point = ray.GetPoint(enter);
  hit.distance = enter;
  // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
  hit.normal = glm::normalize(glm::transpose(glm::inverse(glm::mat3(toWorld))) * localNormal);
  hit.collider = this;
  return true;
}

OrientedBox BoxCollider::WorldBox() const {
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  OrientedBox box;
  box.center = glm::vec3(m * glm::vec4(center_, 1.0f));
  for (int i = 0; i < 3; ++i) {
    glm::vec3 column(m[i]);
    float length = glm::length(column);
    box.axes[i] = length > 0.0f ? column / length : glm::vec3(0.0f);
    box.halfSize[i] = length * std::abs(size_[i]) * 0.5f;
  }
  return box;
}

}  // namespace engine
