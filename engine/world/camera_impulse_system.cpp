/*
 * Sums the running impulses into one offset, each a wave along its velocity weighted by its
 * envelope.
 */
#include "engine/world/camera_impulse_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CameraImpulseSystem::Add(const Impulse& impulse) {
  impulses_.push_back(impulse);
}

float CameraImpulseSystem::Envelope(const Impulse& impulse, float t) {
  if (t < 0.0f) return 0.0f;
  // With no attack this branch is never reached, so it cannot divide by zero.
  if (t < impulse.attack) return t / impulse.attack;
  t -= impulse.attack;
  if (t <= impulse.sustain) return 1.0f;
  t -= impulse.sustain;
  if (t >= impulse.decay) return 0.0f;
  float k = 1.0f - t / impulse.decay;
  return k * k;
}

glm::vec3 CameraImpulseSystem::Displacement(double now) {
  // Finished impulses are removed only here, so ActiveCount includes them until the next query.
  std::erase_if(impulses_,
                [now](const Impulse& i) { return now - i.start > i.attack + i.sustain + i.decay; });
  glm::vec3 sum(0.0f);
  for (const Impulse& impulse : impulses_) {
    float t = float(now - impulse.start);
    constexpr float kTau = 6.2831853f;
    // Two detuned swings read as a shake rather than a hum.
    float wave = 0.7f * std::sin(kTau * impulse.frequency * t) +
                 0.3f * std::sin(kTau * impulse.frequency * 1.7f * t + 1.3f);
    // The wave weights add up to 1, which keeps each impulse within its velocity's length.
    sum += impulse.velocity * (Envelope(impulse, t) * wave);
  }
  return sum;
}

}  // namespace engine
