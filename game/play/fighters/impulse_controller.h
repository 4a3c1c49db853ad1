#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CameraImpulseSource;
}

namespace Tessmor::Glimmerfold {

// Sends a camera-shake impulse when activated (if asked to) or on request: along the source's own
// direction, or along a uniformly random direction.
class ImpulseController : public engine::Component {
 public:
  bool playOnEnable = true;
  float force = 1.0f;
  bool randomDirection = false;
  // The impulse source the shake goes through.
  engine::Ref<engine::CameraImpulseSource> _source;

  void GenerateImpulse();

 protected:
  void OnActivated() override {
    if (playOnEnable) GenerateImpulse();
  }
};

}  // namespace Tessmor::Glimmerfold
