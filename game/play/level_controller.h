#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tasks/task.h"

namespace Tessmor::Brackenkit {
class PoolManager;
}

namespace Tessmor::Glimmerfold {

class LevelAsset;

// Runs one level in the "Level" scene. It registers itself in the ServiceLocator when it is created and
// removes itself when destroyed; while one is registered, model objects take their visuals from its
// pool, and while none is, they make none.
class LevelController : public engine::Component {
 public:
  // The level scene's pool: item visuals and the player character come from it.
  engine::Ref<Brackenkit::PoolManager> poolManager;

  // The level being played, or nullptr before a level is started.
  LevelAsset* Asset() const { return asset_; }
  // Starts the level.
  engine::Task<void> StartLevel(LevelAsset* asset);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  LevelAsset* asset_ = nullptr;
};

}  // namespace Tessmor::Glimmerfold
