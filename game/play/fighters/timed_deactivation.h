#pragma once

#include "engine/core/component.h"

namespace Tessmor::Glimmerfold {

// Deactivates its object a set time after each activation, so that a pooled effect returns to its pool
// by itself.
class TimedDeactivation : public engine::Component {
 public:
  // Seconds of game time the object stays active.
  float lifetime = 1.0f;

 protected:
  void OnActivated() override { elapsed_ = 0.0f; }
  void OnUpdate() override;

 private:
  float elapsed_ = 0.0f;
};

}  // namespace Tessmor::Glimmerfold
