#pragma once

#include "engine/core/component.h"

namespace engine {

// Sits beside a camera and moves its view by the sum of the camera impulses under way, every frame
// after the per-frame callbacks, so the world shakes on screen without the camera's transform changing.
class CameraImpulseListener : public Component {
 public:
  float Gain() const { return gain_; }
  void SetGain(float gain) { gain_ = gain; }

 protected:
  void OnAfterUpdate() override;
  void OnDeactivated() override;

 private:
  float gain_ = 1.0f;
};

}  // namespace engine
