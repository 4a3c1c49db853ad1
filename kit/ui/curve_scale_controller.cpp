/*
 * Advances a clock by frame time and sets the local scale to the curve's value times the
 * multiplier; activation rewinds it.
 */
#include "kit/ui/curve_scale_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Tessmor::Brackenkit {

void CurveScaleController::OnActivated() {
  _transform = &GetTransform();
  _t = 0.0f;
}

void CurveScaleController::OnUpdate() {
  _t += engine::Time::DeltaTime() * speed;
  if (_transform) _transform->SetLocalScale(scaleMultiplier * curve.Evaluate(_t));
}

}  // namespace Tessmor::Brackenkit
