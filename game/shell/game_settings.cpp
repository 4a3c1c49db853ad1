#include "game/shell/game_settings.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/joker_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/level_asset.h"

namespace Tessmor::Glimmerfold {

void GameSettings::Read(engine::AssetReader& reader) {
  using engine::Need;
  reader.References("levels", levels, Need::Required);
  reader.References("symbols", symbols, Need::Required);
  reader.Object(
      "scoringHands", [this](engine::AssetReader& r) { scoringHands.Read(r); }, Need::Required);
  reader.Object(
      "ranks", [this](engine::AssetReader& r) { ranks.Read(r); }, Need::Required);
  reader.Read("runePrefab", runePrefab);
  reader.Read("upgradeRuneVisuals", upgradeRuneVisuals);
  reader.Object("sounds", [this](engine::AssetReader& r) { sounds.Read(r); });
  reader.References("jokers", jokers);
  reader.References("defaultJokers", defaultJokers);
  reader.Read("scoringHandSize", scoringHandSize);
  reader.Read("defaultHandSize", defaultHandSize);
  reader.Object("textSettings", [this](engine::AssetReader& r) { textSettings.Read(r); });
}

}  // namespace Tessmor::Glimmerfold
