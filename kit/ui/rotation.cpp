/*
 * Turns its object a little further in each update, in proportion to the frame's length.
 */
#include "kit/ui/rotation.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Tessmor::Brackenkit {

void Rotation::OnActivated() {
  _transform = &GetTransform();
}

void Rotation::OnUpdate() {
  if (!_transform) return;
  // Multiplying on the right applies the step about the object's own axes; 90 degrees per second
  // over 0.5 s adds 45 degrees.
  _transform->SetLocalRotation(_transform->LocalRotation() *
                               engine::QuatFromEuler(rotation * engine::Time::DeltaTime()));
}

}  // namespace Tessmor::Brackenkit
