#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tessmor::Brackenkit {
class PoolManager;
}

namespace Tessmor::Glimmerfold {

// Runs one level in the "Level" scene. Whoever starts a level registers it in the ServiceLocator; while
// one is registered, model objects take their visuals from its pool, and while none is, they make none.
class LevelController : public engine::Component {
 public:
  // The level scene's pool: item visuals and the player character come from it.
  engine::Ref<Brackenkit::PoolManager> poolManager;
};

}  // namespace Tessmor::Glimmerfold
