#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A box in the world: a centre, three unit axes and the half size along each.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 halfSize{0.5f};

  // Whether the boxes share any point (touching counts).
  bool Overlaps(const OrientedBox& other) const;
};

// A rectangle in the world's x-y plane: a centre, two unit axes and the half size along each.
struct OrientedRect {
  glm::vec2 center{0.0f};
  glm::vec2 axes[2] = {{1, 0}, {0, 1}};
  glm::vec2 halfSize{0.5f};

  bool Overlaps(const OrientedRect& other) const;
};

}  // namespace engine
