#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Tessmor::Brackenkit {

// A quadratic Bézier curve and, when built from end points, its sampled points.
class QuadraticBezier {
 public:
  QuadraticBezier() = default;
  // Samples the curve from `a` through the control point `center` to `b`: resolution + 1 points at
  // t = i / resolution, beginning with `a` and ending with `b`. A resolution below 1 samples nothing.
  // P0, P1 and P2 are left as they are.
  QuadraticBezier(int32_t resolution, glm::vec3 a, glm::vec3 b, glm::vec3 center);

  // (1 − t)²·p0 + 2·(1 − t)·t·p1 + t²·p2.
  static glm::vec3 GetQuadraticBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2);

  // The sampled points (empty when there are none).
  std::span<const glm::vec3> Points() const { return _points; }
  int32_t Resolution() const { return resolution; }

  glm::vec3 P0{0.0f};
  glm::vec3 P1{0.0f};
  glm::vec3 P2{0.0f};

 private:
  int32_t resolution = 20;
  std::vector<glm::vec3> _points;
};

}  // namespace Tessmor::Brackenkit
