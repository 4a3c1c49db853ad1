#include "engine/world/oriented_box.h"

#include <cmath>
#include <initializer_list>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// The half length of a box's shadow on an axis.
float Shadow(const OrientedBox& box, glm::vec3 axis) {
  float r = 0.0f;
  for (int i = 0; i < 3; ++i) r += box.halfSize[i] * std::abs(glm::dot(box.axes[i], axis));
  return r;
}

float Shadow(const OrientedRect& rect, glm::vec2 axis) {
  return rect.halfSize.x * std::abs(glm::dot(rect.axes[0], axis)) +
         rect.halfSize.y * std::abs(glm::dot(rect.axes[1], axis));
}

}  // namespace

bool OrientedBox::Overlaps(const OrientedBox& other) const {
  // Separating axes: the faces of both boxes and the cross products of their edges.
  glm::vec3 candidates[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) candidates[n++] = axes[i];
  for (int i = 0; i < 3; ++i) candidates[n++] = other.axes[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) candidates[n++] = glm::cross(axes[i], other.axes[j]);
  glm::vec3 between = other.center - center;
  for (const glm::vec3& axis : candidates) {
    float length = glm::length(axis);
    if (length < 1e-6f) continue;  // parallel edges: already covered by the face axes
    glm::vec3 unit = axis / length;
    if (std::abs(glm::dot(between, unit)) > Shadow(*this, unit) + Shadow(other, unit) + 1e-6f) return false;
  }
  return true;
}

bool OrientedRect::Overlaps(const OrientedRect& other) const {
  glm::vec2 between = other.center - center;
  for (const glm::vec2& axis : {axes[0], axes[1], other.axes[0], other.axes[1]})
    if (std::abs(glm::dot(between, axis)) > Shadow(*this, axis) + Shadow(other, axis) + 1e-6f) return false;
  return true;
}

}  // namespace engine
