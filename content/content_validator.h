#pragma once

#include <string>
#include <vector>

namespace engine {
class AssetDatabase;
}

namespace Tessmor::Glimmerfold {

class GameSettings;

// Checks what the loader cannot: that every template the content names is registered and built as its
// users expect, and that every icon it names can be drawn. Sound effects stop by deactivating (so their
// pool takes them back) and the hit sound plays when it is taken out; fighters have their four clips;
// the hit effect switches itself off; every enemy and every level environment exists; no level's reward
// names the deck already in play or unlocks a joker the player surely owns when it is won (a default
// one, or one an earlier level's first win gave, levels being played in order); the tutorial
// plays as taught (see ValidateTutorial). Each problem is
// one message that names the asset and the field ("Level01SunkenGate: stages[0].enemyPrefab: …"); no
// message means the content is sound. Templates are built to be looked at, under an inactive object
// that is destroyed before it returns, so the engine must be running.
std::vector<std::string> ValidateContent(const engine::AssetDatabase& database, const GameSettings& settings);

}  // namespace Tessmor::Glimmerfold
