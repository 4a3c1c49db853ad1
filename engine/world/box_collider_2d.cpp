/*
 * Places the rectangle in the world from the matrix columns, without caching.
 */
#include "engine/world/box_collider_2d.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/transform.h"

namespace engine {

OrientedRect BoxCollider2D::WorldRect() const {
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  OrientedRect rect;
  rect.center = glm::vec2(m * glm::vec4(offset_, 0.0f, 1.0f));
  for (int i = 0; i < 2; ++i) {
    // Dropping z foreshortens a tilted side: turning 60 degrees about y halves the x extent.
    glm::vec2 column(m[i]);
    float length = glm::length(column);
    rect.axes[i] = length > 0.0f ? column / length : glm::vec2(0.0f);
    rect.halfSize[i] = length * std::abs(size_[i]) * 0.5f;
  }
  return rect;
}

}  // namespace engine
