#pragma once

#include <cstdint>

namespace engine {
class TemplateAsset;
}

namespace Tessmor::Glimmerfold {

namespace FightStageTemplate {
inline constexpr const char* kName = "FightStage";
}  // namespace FightStageTemplate

// Registers the fight room: the fight stage with the player's hand (its board sized for `maxHandSize`
// runes), the fighters' places, both stats panels, the draw-pile counter, the attack button and the
// fight-win view. Needs the board, fighter and item templates.
const engine::TemplateAsset* RegisterFightStageTemplate(int32_t maxHandSize);

}  // namespace Tessmor::Glimmerfold
