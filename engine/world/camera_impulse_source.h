#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

// Sends screen-shake impulses to every camera impulse listener: a shake along a direction whose length
// is its strength, shaped by a time envelope (attack, sustain, decay, in seconds).
class CameraImpulseSource : public Component {
 public:
  // The impulse's direction and strength when none is given (world units).
  glm::vec3 DefaultVelocity() const { return defaultVelocity_; }
  void SetDefaultVelocity(glm::vec3 velocity) { defaultVelocity_ = velocity; }
  float AmplitudeGain() const { return amplitudeGain_; }
  void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
  // Swings per second, times 10.
  float FrequencyGain() const { return frequencyGain_; }
  void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
  float Attack() const { return attack_; }
  void SetAttack(float seconds) { attack_ = seconds; }
  float Sustain() const { return sustain_; }
  void SetSustain(float seconds) { sustain_ = seconds; }
  float Decay() const { return decay_; }
  void SetDecay(float seconds) { decay_ = seconds; }

  // Along the default velocity.
  void GenerateImpulse() { GenerateImpulse(1.0f); }
  // Along the default velocity, scaled by `force`.
  void GenerateImpulse(float force) { GenerateImpulse(defaultVelocity_ * force); }
  // Along `velocity`.
  void GenerateImpulse(glm::vec3 velocity);

 private:
  glm::vec3 defaultVelocity_{0.0f, -0.25f, 0.0f};
  float amplitudeGain_ = 1.0f;
  float frequencyGain_ = 1.0f;
  float attack_ = 0.0f;
  float sustain_ = 0.2f;
  float decay_ = 0.7f;
};

}  // namespace engine
