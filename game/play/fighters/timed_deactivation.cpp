/*
 * Adds up frame time and switches the object off in the first update where the total reaches
 * `lifetime`.
 */
#include "game/play/fighters/timed_deactivation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Tessmor::Glimmerfold {

void TimedDeactivation::OnUpdate() {
  elapsed_ += engine::Time::DeltaTime();
  if (elapsed_ >= lifetime) GetGameObject().SetActive(false);
}

}  // namespace Tessmor::Glimmerfold
