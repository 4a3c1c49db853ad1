#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/application.h"

namespace engine {

// Finds the trigger contacts that began since the last frame, at the start of each frame's input
// phase (before the per-frame callbacks), and tells the trigger handlers on both objects: 3D colliders
// meet 3D colliders, 2D colliders meet 2D colliders, and at least one of the two must be a trigger.
class PhysicsSystem final : public Subsystem {
 public:
  static PhysicsSystem& Current() { return Application::Current().System<PhysicsSystem>(); }

  void OnPhase(FramePhase phase) override;
  // Runs the contact step now.
  void Step();

 private:
  // One kind of collider's contacts (pairs of instance ids, sorted) and the buffers a step reuses, so a
  // steady frame allocates nothing.
  template <class C>
  struct Contacts {
    std::vector<std::pair<int32_t, int32_t>> current;
    std::vector<std::pair<int32_t, int32_t>> next;
    std::vector<C*> colliders;
  };
  Contacts<class Collider> contacts3d_;
  Contacts<class Collider2D> contacts2d_;
};

}  // namespace engine
