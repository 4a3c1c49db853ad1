/*
 * Evaluates a quadratic Bézier curve and stores its samples at evenly spaced t.
 */
#include "kit/util/quadratic_bezier.h"

namespace Tessmor::Brackenkit {

QuadraticBezier::QuadraticBezier(int32_t resolution, glm::vec3 a, glm::vec3 b, glm::vec3 center)
    : resolution(resolution) {
  // Without this exit a resolution of -1 would size the array to 0, and the write to its first
  // element would be out of bounds.
  if (resolution < 1) return;
  _points.resize(static_cast<size_t>(resolution) + 1);
  _points[0] = a;
  for (int32_t i = 1; i <= resolution; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(resolution);
    _points[static_cast<size_t>(i)] = GetQuadraticBezierPoint(t, a, center, b);
  }
}

glm::vec3 QuadraticBezier::GetQuadraticBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

}  // namespace Tessmor::Brackenkit
