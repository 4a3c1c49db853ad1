#include "engine/world/physics.h"

#include <algorithm>

#include "engine/core/scratch_lease.h"
#include "engine/world/collider.h"
#include "engine/world/component_registry.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, hits, maxDistance);
  return hits;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance) {
  hits.clear();
  auto* registry = ComponentRegistry<Collider>::Find();
  if (!registry) return;
  // A collider's ray test changes nothing, so the registry is walked as it stands.
  for (Collider* collider : registry->Items()) {
    if (!collider->Enabled()) continue;
    RaycastHit hit;
    if (collider->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
  }
  // Nearest first, equal distances in registry order. The hits are few: an insertion sort keeps the
  // order stable without the buffer a stable sort would allocate.
  for (size_t i = 1; i < hits.size(); ++i)
    for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  ScratchLease<std::vector<RaycastHit>> hits;
  RaycastAll(ray, *hits, maxDistance);
  if (hits->empty()) return false;
  hit = hits->front();
  return true;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance) {
  ScratchLease<std::vector<RaycastHit>> hits;
  RaycastAll(ray, *hits, maxDistance);
  size_t count = std::min(hits->size(), results.size());
  std::copy_n(hits->begin(), count, results.begin());
  return int(count);
}

}  // namespace engine
