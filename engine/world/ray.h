#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half-line from an origin along a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised (a zero direction stays zero).
  Ray(glm::vec3 origin_, glm::vec3 direction_) : origin(origin_), direction(Normalized(direction_)) {}

  // The point `distance` along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

 private:
  static glm::vec3 Normalized(glm::vec3 v) {
    float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
  }
};

}  // namespace engine
