#pragma once

#include <glm/vec3.hpp>

#include "engine/world/collider.h"

namespace engine {

// A box-shaped 3D collider: `Size` around `Center`, both in the object's local space (so the object's
// scale and rotation apply).
class BoxCollider : public Collider {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center) { center_ = center; }
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) { size_ = size; }

  bool Raycast(const Ray& ray, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) override;
  OrientedBox WorldBox() const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
