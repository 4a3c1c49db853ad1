/*
 * Drives a fighter's clips and its timed attack. Activation fetches the level, settings and sound
 * manager that the hit feedback uses later, then starts the idle clip. ExecuteAttack is a
 * coroutine that spaces its steps with delays while the movement tweens run alongside; when the
 * blow lands it calls PlayHit on the target and ShowHit for the effect and sound.
 */
#include "game/play/fighters/game_entity.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/transform_tweens.h"
#include "game/play/level_controller.h"
#include "game/shell/game_settings.h"
#include "game/shell/i_action.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

void GameEntity::OnActivated() {
  LevelController* foundLevel = nullptr;
  Brackenkit::ServiceLocator::GetService(foundLevel);
  level = foundLevel;
  Brackenkit::ServiceLocator::GetService(gameSettings);
  Brackenkit::SoundManager* sounds = nullptr;
  Brackenkit::ServiceLocator::GetService(sounds);
  soundManager = sounds;
  PlayIdle();
}

void GameEntity::PlayIdle() {
  if (engine::Animator* player = clipPlayer.Get()) player->Play(idleAnim);
}

void GameEntity::PlayAttack() {
  // The callback runs when the clip ends, by which time the entity may be gone, so it holds a Ref
  // and checks it instead of capturing `this`.
  engine::Ref<GameEntity> self(this);
  if (engine::Animator* player = clipPlayer.Get()) player->Play(attackAnim, [self] {
      if (GameEntity* entity = self.Get()) entity->PlayIdle();
    });
}

void GameEntity::PlayHit() {
  engine::Ref<GameEntity> self(this);
  if (engine::Animator* player = clipPlayer.Get()) player->Play(hitAnim, [self] {
      if (GameEntity* entity = self.Get()) entity->PlayIdle();
    });
}

void GameEntity::PlayDeath() {
  if (engine::Animator* player = clipPlayer.Get()) player->Play(deathAnim);
}

engine::Task<void> GameEntity::ExecuteAttack(GameEntity* target) {
  if (!target) co_return;
  engine::Ref<GameEntity> targetRef(target);
  engine::Transform& transform = GetTransform();
  const glm::vec3 start = transform.Position();
  const glm::vec3 toTarget = target->GetTransform().Position() - start;
  // Below 0.00001 units there is no usable direction, so zero is taken and the fighter moves right
  // onto the target. Otherwise it stops 3 units short: from x = 0 towards x = 10 it goes to 7, and
  // towards x = 2 it backs off to -1.
  const glm::vec3 direction = glm::length(toTarget) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(toTarget);
  engine::DOMove(transform, target->GetTransform().Position() - direction * kStopShort, kStepSeconds);
  co_await engine::Delay(kStepSeconds);
  PlayAttack();
  co_await engine::Delay(kWindUpSeconds);
  // The target may have been destroyed during the 0.4 s of waiting, so it is looked up again;
  // without it the fighter still recovers and steps home.
  if (GameEntity* struck = targetRef.Get()) {
    struck->PlayHit();
    ShowHit(*struck);
  }
  co_await engine::Delay(kRecoverSeconds);
  engine::DOMove(transform, start, kStepSeconds);
}

void GameEntity::ShowHit(GameEntity& target) {
  const glm::vec3 at = target.GetTransform().Position() + glm::vec3(0.0f, kHitEffectHeight, 0.0f);
  LevelController* running = level.Get();
  Brackenkit::PoolManager* pool = running ? running->poolManager.Get() : nullptr;
  // Effect and sound are independent: a missing level, pool or prefab skips just the effect.
  if (pool && hitPrefab) {
    if (engine::GameObject* effect = pool->Get(hitPrefab)) {
      effect->GetTransform().SetPosition(at);
      effect->SetActive(true);
    }
  }
  Brackenkit::SoundManager* sounds = soundManager.Get();
  if (!sounds || !gameSettings) return;
  Brackenkit::SoundController* sound = nullptr;
  if (sounds->GetSound(gameSettings->sounds.hit.Get(), sound) && sound) sound->GetTransform().SetPosition(at);
}

engine::Task<void> GameEntity::ExecuteAction(IAction* action) {
  if (!action) co_return;
  co_await action->Execute();
}

}  // namespace Tessmor::Glimmerfold
