#pragma once

#include <cstdint>

namespace Tessmor::Glimmerfold {

// A fight's hand with no fight around it: the board, the controllers, the joker row and the attack
// button on a canvas of its own. The tests and tools wire a player and a deck to it themselves.
inline constexpr const char* kTestFightTemplate = "TestFight";

// Registers the template, its board sized for `maxHandSize` runes. Needs the board templates.
void RegisterTestFightTemplate(int32_t maxHandSize);

}  // namespace Tessmor::Glimmerfold
