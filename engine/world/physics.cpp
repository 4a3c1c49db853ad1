#include "engine/world/physics.h"

#include <algorithm>

#include "engine/world/collider.h"
#include "engine/world/component_registry.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  auto* registry = ComponentRegistry<Collider>::Find();
  if (!registry) return hits;
  std::vector<Collider*> colliders = registry->Items();
  for (Collider* collider : colliders) {
    if (!collider->Enabled()) continue;
    RaycastHit hit;
    if (collider->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance);
  size_t count = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), count, results.begin());
  return int(count);
}

}  // namespace engine
