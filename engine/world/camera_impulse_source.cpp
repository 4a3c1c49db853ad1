/*
 * Turns the component's settings into a timed impulse and adds it to the shared system.
 */
#include "engine/world/camera_impulse_source.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/world/camera_impulse_system.h"

namespace engine {

void CameraImpulseSource::GenerateImpulse(glm::vec3 velocity) {
  CameraImpulseSystem::Impulse impulse;
  impulse.start = Time::Now();
  impulse.velocity = velocity * amplitudeGain_;
  // A gain of 1 gives 10 swings per second; negative gains count as 0.
  impulse.frequency = 10.0f * std::max(0.0f, frequencyGain_);
  impulse.attack = std::max(0.0f, attack_);
  impulse.sustain = std::max(0.0f, sustain_);
  impulse.decay = std::max(0.0f, decay_);
  CameraImpulseSystem::Current().Add(impulse);
}

}  // namespace engine
