#pragma once

#include "engine/core/component.h"

namespace Tessmor::Glimmerfold {

// A fighter on screen: the run's player character or a fight's enemy. The level takes the player
// character from its pool once per run and every stage shows that same object.
class GameEntity : public engine::Component {};

}  // namespace Tessmor::Glimmerfold
