#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/world/animation_curve.h"
#include "kit/ui/ui_element.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessmor::Brackenkit {

class PoolManager;

// Flies pooled UI images, its particles, out from a point: each gets a random direction and speed,
// slows by damping, is scaled by a curve over its life and may be pulled onto an attractor rectangle.
// At most 1000 particles live at once; removal moves the last particle into the hole.
class UIParticleSpawner : public UiElement {
 public:
  static constexpr int kMaxParticles = 1000;

  // How particles are pulled towards a target rectangle.
  struct AttractionSettings {
    // Read by nothing.
    float attractionStrength = 0.0f;
    engine::Ref<engine::RectTransform> attractor;
    // Maps a particle's attraction strength (0 … 1) to how far it is pulled onto the attractor in one
    // frame.
    engine::AnimationCurve attractionTakeOverCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Range of the rate at which a particle's attraction strength grows, per second.
    glm::vec2 attractionSpeedMinMax{1.0f, 1.0f};

    bool operator==(const AttractionSettings& other) const;
    std::string ToString() const;
  };

  // The options of one Spawn. Every particle keeps its spawn data and reads it again each frame.
  class SpawnData {
   public:
    int count = 1;
    engine::Template<engine::RectTransform> prefab;
    bool useCustomStartPosition = false;
    engine::Ref<engine::Transform> startPosition;
    // Read by nothing.
    glm::vec2 delayMinMax{0.0f, 0.0f};
    // Range of the initial speed, canvas units per second.
    glm::vec2 speedMinMax{1.0f, 10.0f};
    float lifetime = 1.0f;
    engine::AnimationCurve sizeOverLifetime;
    // Each frame the velocity is multiplied by (1 − damping × frame delta); authored in 0 … 15.
    float damping = 0.0f;
    bool useAttraction = false;
    // None when made in code: such data spawns particles without attraction.
    std::shared_ptr<AttractionSettings> attractionSettings;
  };

  // One live particle.
  struct ParticleInfo {
    engine::Ref<engine::RectTransform> element;
    int index = 0;
    glm::vec2 vel{0.0f};
    float time = 0.0f;
    float lifetime = 0.0f;
    float lifetimeNormalized = 0.0f;
    float attractionSpeed = 0.0f;
    float attractionStrength = 0.0f;
    std::shared_ptr<SpawnData> data;

    bool operator==(const ParticleInfo& other) const;
    std::string ToString() const;
  };

  // Authored spawn options that nothing reads.
  struct Settings {
    glm::vec2 delayMinMax{0.0f};
    glm::vec2 speedMinMax{0.0f};
    float lifetime = 1.0f;
    engine::AnimationCurve sizeOverLifetime;
    float damping = 0.0f;
    bool useAttraction = false;
    float attractionStrength = 0.0f;
    engine::Ref<engine::RectTransform> attractor;
    engine::AnimationCurve attractionTakeOverCurve;
    glm::vec2 attractionSpeedMinMax{1.0f, 1.0f};

    bool operator==(const Settings& other) const;
    std::string ToString() const;
  };

  // Pool that provides and takes back the particle images.
  engine::Ref<PoolManager> poolManager;

  // Spawns up to data->count particles; nothing without data, a template or a positive count. A full
  // buffer drops the rest.
  void Spawn(const std::shared_ptr<SpawnData>& data);

  // ((target − current) × attractionStrength − currentVelocity × damping), in x and y.
  static glm::vec2 CalculateAttraction(glm::vec3 currentPosition, glm::vec3 targetPosition,
                                       glm::vec3 currentVelocity, float attractionStrength, float damping);

  int NumParticles() const { return numParticles; }
  const ParticleInfo& Particle(int slot) const { return particles[static_cast<size_t>(slot)]; }

 protected:
  void OnUpdate() override;

 private:
  // Returns the particle's image to the pool and fills its slot with the last particle.
  void RemoveParticle(ParticleInfo& particle);

  std::vector<ParticleInfo> particles = std::vector<ParticleInfo>(kMaxParticles);
  int numParticles = 0;
};

}  // namespace Tessmor::Brackenkit
