#pragma once

namespace Tessmor::Glimmerfold::ContentNames {

// The deck that fills the player's deck when a level starts (the level scene's selected deck).
inline constexpr const char* kStarterDeck = "StarterDeck";
// The deck that the tutorial rebuilds the player's deck from. The tutorial's level is the first level of
// the configuration, and its first stage is the tutorial's fight.
inline constexpr const char* kTutorialDeck = "TutorialDeck";
// The symbols of the tutorial's forced attack and shield runes.
inline constexpr const char* kTutorialAttackSymbol = "SymbolFlame";
inline constexpr const char* kTutorialShieldSymbol = "SymbolWard";

}  // namespace Tessmor::Glimmerfold::ContentNames
