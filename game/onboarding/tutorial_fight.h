#pragma once

#include <functional>
#include <memory>

#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tessmor::Glimmerfold {

namespace Stages {
class StageController;
}

class PlayerController;

// The parts of the tutorial's fight that the script drives and points at. The fight stage is reached
// through it so that the script reads nothing of a fight that has gone: every accessor gives nullptr,
// and every switch does nothing, once the stage is destroyed.
class TutorialFight {
 public:
  virtual ~TutorialFight() = default;

  // While set, the fight draws no opening hand, and after a play the enemy does not strike back and
  // the player does not draw.
  virtual bool IsScripted() const = 0;
  virtual void SetIsScripted(bool value) = 0;
  virtual void ShowLevelProgressUI(bool value) = 0;
  virtual void ShowEnemyStatsUI(bool value) = 0;
  virtual void ShowPlayerStatsUI(bool value) = 0;
  // Calls `handler` after each play has been scored, applied and discarded.
  virtual engine::Disposable OnPlayerPerformedAction(std::function<void()> handler) = 0;
  // One strike of the enemy on the player.
  virtual engine::Task<void> EnemyAttack() = 0;
  // The fight's own player controller.
  virtual Glimmerfold::PlayerController* PlayerController() const = 0;
  // The enemy character's transform; the mask's hole is cut one unit above it.
  virtual engine::Transform* EnemyCharacter() const = 0;
  virtual engine::RectTransform* EnemyStatsUI() const = 0;
  // The view of the selected scoring hand, and its multiplier.
  virtual engine::RectTransform* ScoringHandView() const = 0;
  virtual engine::RectTransform* ScoringHandMultiplier() const = 0;
};

// Gives the tutorial's view of a started stage, or nullptr when the stage is not a fight.
using TutorialFightFinder = std::function<std::unique_ptr<TutorialFight>(Stages::StageController* stage)>;

}  // namespace Tessmor::Glimmerfold
