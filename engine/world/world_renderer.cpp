/*
 * Keeps the registry of world renderers in step with activation: activated ones join, deactivated
 * ones leave.
 */
#include "engine/world/world_renderer.h"

#include "engine/world/component_registry.h"

namespace engine {

void WorldRenderer::OnActivated() {
  ComponentRegistry<WorldRenderer>::Join(this);
}
void WorldRenderer::OnDeactivated() {
  ComponentRegistry<WorldRenderer>::Leave(this);
}

}  // namespace engine
