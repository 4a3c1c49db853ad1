#pragma once

#include "game/play/items/pick_up_item.h"

namespace Tessmor::Glimmerfold {

// The type of every joker's visual template; each template draws its own joker.
class JokerVisuals : public PickUpItem {};

}  // namespace Tessmor::Glimmerfold
