#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace Tessmor::Glimmerfold {

class DeckAsset;
class FightStageSettings;
class GameSettings;
class LevelAsset;
class SymbolAsset;

// The tutorial's authored pieces, as the bootstrap scene gives them to the OnboardingController.
struct TutorialContent {
  LevelAsset* level = nullptr;
  DeckAsset* deck = nullptr;
  SymbolAsset* attackSymbol = nullptr;
  SymbolAsset* shieldSymbol = nullptr;

  // Finds them in the loaded content; a piece that is missing stays nullptr.
  static TutorialContent Find(const engine::AssetDatabase& database);
  // The tutorial fight: its enemy, its health and its hit. The enemy must survive the pair play and fall
  // to the straight play that follows, and its hit must leave the player well alive.
  static std::shared_ptr<FightStageSettings> MakeFirstFightSettings();
};

// What keeps the tutorial from playing as taught: a piece that is missing, forced runes the deck lacks,
// a pair that already kills the enemy, a straight that does not, or an enemy hit that is not well below
// the player's health. One message per problem, naming the piece; none when the tutorial is sound.
std::vector<std::string> ValidateTutorial(const TutorialContent& tutorial, const FightStageSettings& fight,
                                          const GameSettings& settings);

}  // namespace Tessmor::Glimmerfold
