/*
 * Lists active 2D colliders in a registry of their own, separate from the 3D one.
 */
#include "engine/world/collider_2d.h"

#include "engine/world/component_registry.h"
#include "engine/world/physics_system.h"

namespace engine {

void Collider2D::OnActivated() {
  PhysicsSystem::Current();
  ComponentRegistry<Collider2D>::Join(this);
}
void Collider2D::OnDeactivated() {
  ComponentRegistry<Collider2D>::Leave(this);
}

}  // namespace engine
