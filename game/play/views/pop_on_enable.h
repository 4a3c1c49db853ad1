#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace Tessmor::Glimmerfold {

// Gives its container a short pop every time it is shown.
class PopOnEnable : public engine::Component {
 public:
  static constexpr float kPunch = 0.3f;
  static constexpr float kSeconds = 0.15f;

  // Authored.
  engine::Ref<engine::Transform> popContainer;

 protected:
  void OnActivated() override;

 private:
  engine::Tween pop;
};

}  // namespace Tessmor::Glimmerfold
