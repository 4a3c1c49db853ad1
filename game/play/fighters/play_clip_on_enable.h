#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/world/animator.h"

namespace Tessmor::Glimmerfold {

// Starts one clip from its beginning each time its object is activated (an effect's burst).
class PlayClipOnEnable : public engine::Component {
 public:
  engine::Ref<engine::Animator> clipPlayer;
  std::string clip;

 protected:
  void OnActivated() override {
    if (engine::Animator* player = clipPlayer.Get()) player->Play(clip);
  }
};

}  // namespace Tessmor::Glimmerfold
