#pragma once

#include <cstdint>
#include <string>

namespace engine {
class AssetDatabase;
}

namespace Tessmor::Glimmerfold {

class GameSettings;

// Registers every data-asset type and every record type of the game's interface-typed fields with the
// loader, under the type names that the content files give.
void RegisterGameAssetTypes(engine::AssetDatabase& database);

// Loads the game's content from `folder` (by default the "assets" folder of engine::Paths::DataPath())
// and returns its one GameSettings asset. Throws engine::AssetError when a file, a field or a reference
// is broken or the configuration is missing or not unique; the database then holds nothing of it.
GameSettings* LoadGameContent(engine::AssetDatabase& database);
GameSettings* LoadGameContent(engine::AssetDatabase& database, const std::string& folder);

// The most runes the player's hand can ever hold: the default hand size raised by every hand-size bonus
// that the jokers and the fight modifiers can give together. The rune board is sized to it.
int32_t MaxHandSize(const engine::AssetDatabase& database, const GameSettings& settings);

}  // namespace Tessmor::Glimmerfold
