#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/application.h"

namespace engine {

// The camera impulses under way in the application, and the shake they add up to at a moment.
class CameraImpulseSystem final : public Subsystem {
 public:
  // One impulse: a shake along `velocity` that rises over `attack` seconds, holds for `sustain` and
  // dies away over `decay`.
  struct Impulse {
    double start = 0.0;
    glm::vec3 velocity{0.0f};
    float frequency = 10.0f;
    float attack = 0.0f;
    float sustain = 0.2f;
    float decay = 0.7f;
  };

  static CameraImpulseSystem& Current() { return Application::Current().System<CameraImpulseSystem>(); }

  void Add(const Impulse& impulse);
  // The summed displacement at game time `now`; impulses that are over are dropped.
  glm::vec3 Displacement(double now);
  size_t ActiveCount() const { return impulses_.size(); }

  // How strong an impulse is `t` seconds after it started (0 … 1).
  static float Envelope(const Impulse& impulse, float t);

 private:
  std::vector<Impulse> impulses_;
};

}  // namespace engine
