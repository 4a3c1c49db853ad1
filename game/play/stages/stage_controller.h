#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/observable.h"
#include "engine/tasks/task.h"

namespace engine {
class Transform;
}

namespace Tessmor::Glimmerfold {
class GameEntity;
class IStageSettings;
class LevelController;
}  // namespace Tessmor::Glimmerfold

namespace Tessmor::Glimmerfold::Stages {

// One room of a level (a fight or a shop), made by the level from the template registered for its
// settings' exact type. A stage moves the level on with LevelController::Next, a lost fight calls
// LevelController::Fail, and Clear removes the stage when the next one begins.
class StageController : public engine::Component {
 public:
  // Every stage whose start sequence has ended publishes itself here.
  static engine::Observable<StageController*> Started();

  // Remembers the level and the settings, then runs the stage's own start sequence without waiting for
  // it: the returned task is complete at once and yields the stage.
  engine::Task<StageController*> StartStage(IStageSettings* settings);
  // Removes the stage; a stage destroys its own object here.
  virtual void Clear() = 0;
  // The stage's kind as shown and reported: "Fight", "Shop".
  virtual std::string GetLabel() const = 0;

  // The settings the stage was started with, or nullptr before its start.
  IStageSettings* Settings() const { return settings_; }
  // The level that started the stage, or nullptr.
  LevelController* Level() const { return level_.Get(); }

 protected:
  // The stage's own start sequence; Level() and Settings() are set when it runs. A stage class that
  // overrides it hides the public StartStage(settings) by name: callers use a StageController pointer.
  virtual engine::Task<void> StartStage() = 0;
  // Publishes the stage on Started(), when its start sequence has ended.
  void PublishStarted();
  // Activates the level's player character and stands it at `target` (where it is, without one);
  // nullptr without a level.
  GameEntity* PlacePlayerCharacter(engine::Transform* target);

 private:
  engine::Ref<LevelController> level_;
  IStageSettings* settings_ = nullptr;
};

// The plain name of a settings object's exact type ("FightStageSettings"), for messages.
std::string StageSettingsTypeName(const IStageSettings& settings);

}  // namespace Tessmor::Glimmerfold::Stages
