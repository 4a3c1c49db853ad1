/*
 * Keeps active 3D colliders in a shared registry, joining on activation and leaving on
 * deactivation.
 */
#include "engine/world/collider.h"

#include "engine/world/component_registry.h"
#include "engine/world/physics_system.h"

namespace engine {

void Collider::OnActivated() {
  PhysicsSystem::Current();
  ComponentRegistry<Collider>::Join(this);
}
void Collider::OnDeactivated() {
  ComponentRegistry<Collider>::Leave(this);
}

}  // namespace engine
