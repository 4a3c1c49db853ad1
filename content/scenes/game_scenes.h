#pragma once

#include <string>

namespace engine {
class Application;
class AssetDatabase;
class SceneManager;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class DeckAsset;
class GameSettings;
struct TutorialContent;

// The names of the game's three scenes.
inline constexpr const char* kBootstrapSceneName = "Bootstrap";
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr const char* kLevelSceneName = "Level";

// Registers the bootstrap, menu and level scenes; the bootstrap scene's game manager gets `settings` and
// its tutorial `tutorial`, the level scene the settings and the deck that fills the player's deck.
void RegisterGameScenes(engine::SceneManager& scenes, GameSettings* settings, DeckAsset* starterDeck,
                        const TutorialContent& tutorial);

// Everything the game does before its first frame: loads and checks the content, registers the
// templates, checks them against the content, registers the scenes and loads the bootstrap scene.
// Returns false with a message naming the broken file (or asset) and field when the content cannot be
// loaded, a template it names is missing or broken, or the tutorial's pieces would not play as taught;
// nothing is started then.
bool StartGlimmerfold(engine::Application& app, engine::AssetDatabase& database, std::string& error);

}  // namespace Tessmor::Glimmerfold
