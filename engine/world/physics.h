#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/world/ray.h"
#include "engine/world/raycast_hit.h"

namespace engine {

// Ray queries against the active 3D colliders (triggers included).
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within `maxDistance`; false when the ray hits nothing.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
  // The same into `hits` (emptied first), so a caller keeping it across frames allocates nothing.
  static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity);
  // The nearest hits, as many as fit in `results`, nearest first; returns how many were written.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity);
};

}  // namespace engine
