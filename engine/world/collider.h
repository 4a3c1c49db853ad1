#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/world/oriented_box.h"
#include "engine/world/ray.h"
#include "engine/world/raycast_hit.h"

namespace engine {

// The base of 3D colliders: shapes that rays hit and that report trigger contacts. A contact between
// two colliders of which at least one is a trigger starts when they begin to overlap; both objects'
// trigger handlers hear of it.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }

  // Intersects a world ray with the collider; true with the hit when they meet ahead of the origin and
  // within `maxDistance`. A ray that starts inside does not hit.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit,
                       float maxDistance = std::numeric_limits<float>::infinity()) = 0;
  // The collider's box in the world, for overlap tests.
  virtual OrientedBox WorldBox() const = 0;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  bool isTrigger_ = false;
};

}  // namespace engine
