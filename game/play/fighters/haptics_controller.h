#pragma once

#include "engine/core/component.h"
#include "game/rules/utils.h"

namespace Tessmor::Glimmerfold {

// Plays a haptic when activated (if asked to) or on request.
class HapticsController : public engine::Component {
 public:
  bool playOnEnable = false;
  Utils::HapticsType hapticsType = Utils::HapticsType::Soft;

  void Play() { Utils::PlayHaptics(hapticsType); }

 protected:
  void OnActivated() override {
    if (playOnEnable) Play();
  }
};

}  // namespace Tessmor::Glimmerfold
