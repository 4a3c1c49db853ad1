/*
 * Plays an enemy's clips on its animator, doing nothing when there is none, and brings the attack
 * and hit clips back to idle through an end callback.
 */
#include "game/play/fighters/simple_enemy.h"

namespace Tessmor::Glimmerfold {

void SimpleEnemy::PlayIdle() {
  if (engine::Animator* player = clipPlayer.Get()) player->Play(idleAnim);
}

void SimpleEnemy::PlayAttack() {
  // A Ref, since the enemy may be destroyed before the clip ends.
  engine::Ref<SimpleEnemy> self(this);
  if (engine::Animator* player = clipPlayer.Get()) player->Play(attackAnim, [self] {
      if (SimpleEnemy* enemy = self.Get()) enemy->PlayIdle();
    });
}

void SimpleEnemy::PlayHit() {
  engine::Ref<SimpleEnemy> self(this);
  if (engine::Animator* player = clipPlayer.Get()) player->Play(hitAnim, [self] {
      if (SimpleEnemy* enemy = self.Get()) enemy->PlayIdle();
    });
}

void SimpleEnemy::PlayDeath() {
  if (engine::Animator* player = clipPlayer.Get()) player->Play(dieAnim);
}

}  // namespace Tessmor::Glimmerfold
