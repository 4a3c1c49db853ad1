#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/world/particle_system.h"

namespace Tessmor::Brackenkit {

// Lets the particle system on its object draw in the UI plane: each frame it moves every live particle
// onto the graphic's own depth. It draws nothing itself; the particle system on its object (added when
// missing) does, emitting from a circle.
class UIParticleSystem : public engine::Graphic {
 public:
  static constexpr int kMaxParticles = 1000;

  // The particle system of its object, found on first use and cached.
  engine::ParticleSystem* ParticleSystem();
  // The live particles handled in the last frame.
  int NumParticles() const { return numParticles; }
  // Whether the particle buffer is allocated (it is while the component is active).
  bool HasBuffer() const { return !p.empty(); }

  void PopulateMesh(engine::UiMeshBuilder&) override {}

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::ParticleSystem> particleSystem;
  int numParticles = 0;
  std::vector<engine::Particle> p;
};

}  // namespace Tessmor::Brackenkit
