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
// templates and scenes, and loads the bootstrap scene. Returns false with a message naming the broken
// file and field when the content cannot be loaded, or the tutorial's pieces when they would not play as
// taught; nothing is started then.
bool StartGlimmerfold(engine::Application& app, engine::AssetDatabase& database, std::string& error);

}  // namespace Tessmor::Glimmerfold
