/*
 * Fills a fight's settings from an asset reader: first what ReadBase takes, then the fight's own
 * fields, each under its member's name.
 */
#include "game/play/stages/fight_stage_settings.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/fight_stage_effect_asset.h"

namespace Tessmor::Glimmerfold {

void FightStageSettings::Read(engine::AssetReader& reader) {
  ReadBase(reader);
  reader.Read("requiredPoints", requiredPoints);
  reader.Read("enemyPrefab", enemyPrefab);
  reader.Read("damage", damage);
  reader.Reference("effectAsset", effectAsset);
}

}  // namespace Tessmor::Glimmerfold
