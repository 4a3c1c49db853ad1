#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/tasks/task.h"
#include "engine/world/animator.h"

namespace Tessmor::Brackenkit {
class SoundManager;
}

namespace Tessmor::Glimmerfold {

class GameSettings;
class IAction;
class LevelController;

// A fighter on screen: it plays its idle, attack, hit and death clips and performs the attack move
// (step towards the target, strike, hit effect and sound, step back).
class GameEntity : public engine::Component {
 public:
  // The attack move: how far short of the target the fighter stops, and its timings in seconds.
  static constexpr float kStopShort = 3.0f;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kWindUpSeconds = 0.2f;
  static constexpr float kStrikeSeconds = 0.2f;
  static constexpr float kRecoverSeconds = 0.7f;
  // The hit effect appears this far above the target.
  static constexpr float kHitEffectHeight = 1.0f;

  // Authored.
  engine::Ref<engine::Animator> clipPlayer;
  engine::ClipTransition idleAnim;
  engine::ClipTransition attackAnim;
  engine::ClipTransition hitAnim;
  engine::ClipTransition deathAnim;
  std::string characterName;
  const engine::TemplateAsset* hitPrefab = nullptr;

  const std::string& CharacterName() const { return characterName; }

  void PlayIdle();
  // Attack and hit return to idle when they end; death holds its last pose.
  void PlayAttack();
  void PlayHit();
  void PlayDeath();
  // Steps up to `target`, strikes it (its hit clip, the hit effect and the hit sound) and steps back.
  // Completes 1.1 s after it starts, before the step back (home at 1.3 s) has ended.
  engine::Task<void> ExecuteAttack(GameEntity* target);
  engine::Task<void> ExecuteAction(IAction* action);

 protected:
  void OnActivated() override;

 private:
  void ShowHit(GameEntity& target);

  engine::Ref<LevelController> level;
  GameSettings* gameSettings = nullptr;
  engine::Ref<Brackenkit::SoundManager> soundManager;
};

}  // namespace Tessmor::Glimmerfold
