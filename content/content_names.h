#pragma once

namespace Tessmor::Glimmerfold::ContentNames {

// The deck that fills the player's deck when a level starts (the level scene's selected deck).
inline constexpr const char* kStarterDeck = "StarterDeck";
// The deck that the tutorial rebuilds the player's deck from.
inline constexpr const char* kTutorialDeck = "TutorialDeck";
// The tutorial's own level, not one of the configured levels: its first stage stands for the tutorial's
// fight and is never played, and the level goes on from its second stage.
inline constexpr const char* kTutorialLevel = "LevelTutorial";
// The enemy of the tutorial's fight.
inline constexpr const char* kTutorialEnemy = "EnemyTrainingDummy";
// The symbols of the tutorial's forced attack and shield runes.
inline constexpr const char* kTutorialAttackSymbol = "SymbolFlame";
inline constexpr const char* kTutorialShieldSymbol = "SymbolWard";

}  // namespace Tessmor::Glimmerfold::ContentNames
