#pragma once

#include <glm/vec2.hpp>

#include "engine/world/collider_2d.h"

namespace engine {

// A rectangular 2D collider: `Size` around `Offset` in the object's local x-y plane.
class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 Offset() const { return offset_; }
  void SetOffset(glm::vec2 offset) { offset_ = offset; }
  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size) { size_ = size; }

  OrientedRect WorldRect() const override;

 private:
  glm::vec2 offset_{0.0f};
  glm::vec2 size_{1.0f};
};

}  // namespace engine
