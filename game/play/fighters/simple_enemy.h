#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/world/animator.h"

namespace Tessmor::Glimmerfold {

// A plain animation driver with a fighter's clip roles: idle when activated, attack and hit return to
// idle, death holds. Only its attack cross-fades; the other clips start at once.
class SimpleEnemy : public engine::Component {
 public:
  engine::Ref<engine::Animator> clipPlayer;
  std::string idleAnim;
  engine::ClipTransition attackAnim;
  std::string hitAnim;
  std::string dieAnim;

  void PlayIdle();
  void PlayAttack();
  void PlayHit();
  void PlayDeath();

 protected:
  void OnActivated() override { PlayIdle(); }
};

}  // namespace Tessmor::Glimmerfold
