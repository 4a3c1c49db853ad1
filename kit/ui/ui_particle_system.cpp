/*
 * Flattens the live particles of an engine particle system onto the graphic's depth by copying
 * them into a buffer, changing z and writing them back each frame. The buffer exists only between
 * activation and deactivation.
 */
#include "kit/ui/ui_particle_system.h"

#include <span>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "kit/util/utils.h"

namespace Tessmor::Brackenkit {

engine::ParticleSystem* UIParticleSystem::ParticleSystem() {
  if (!particleSystem) particleSystem = Utils::RequireComponent<engine::ParticleSystem>(*this);
  return particleSystem.Get();
}

void UIParticleSystem::OnActivated() {
  engine::Graphic::OnActivated();
  ParticleSystem()->SetShapeType(engine::ParticleShapeType::Circle);
  p.assign(kMaxParticles, engine::Particle{});
}

void UIParticleSystem::OnDeactivated() {
  engine::Graphic::OnDeactivated();
  p.clear();
  p.shrink_to_fit();
}

// The buffer's size caps the copy. Writing back exactly the number read keeps unused entries from
// becoming particles.
void UIParticleSystem::OnUpdate() {
  engine::ParticleSystem* system = ParticleSystem();
  numParticles = system->GetParticles(std::span<engine::Particle>(p));
  const float z = GetTransform().Position().z;
  for (int i = 0; i < numParticles; ++i) p[static_cast<size_t>(i)].position.z = z;
  system->SetParticles(std::span<const engine::Particle>(p.data(), static_cast<size_t>(numParticles)));
}

}  // namespace Tessmor::Brackenkit
