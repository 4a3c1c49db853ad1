#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/world/animation_curve.h"

namespace engine {
class Transform;
}

namespace Tessmor::Brackenkit {

// Scales its object by a curve over time, from the curve's start each time it is activated.
class CurveScaleController : public engine::Component {
 public:
  // How fast the curve is walked (curve seconds per second).
  float speed = 1.0f;
  glm::vec3 scaleMultiplier{1.0f};
  engine::AnimationCurve curve;

 protected:
  void OnActivated() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Transform> _transform;
  float _t = 0.0f;
};

}  // namespace Tessmor::Brackenkit
