/*
 * Reads a level's definition from its asset; stages are owned by the level, while rewards are
 * plain pointers to other assets.
 */
#include "game/shell/level_asset.h"

#include "engine/assets/asset_reader.h"
#include "game/play/stages/i_stage_settings.h"

namespace Tessmor::Glimmerfold {

// Defined here because destroying the stage list needs the complete IStageSettings, which the
// header only forward-declares.
LevelAsset::LevelAsset() = default;
LevelAsset::~LevelAsset() = default;

const std::string& LevelAsset::Category() const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string category = "Level";
  return category;
}

void LevelAsset::Read(engine::AssetReader& reader) {
  reader.PolymorphicList("stages", stages_);
  reader.Read("icon", icon_);
  reader.Read("label", label_);
  reader.Read("description", description_);
  reader.Read("defaultEnvironment", defaultEnvironment_);
  reader.Read("enemyHealthMultiplier", enemyHealthMultiplier_);
  reader.Read("enemyDamageMultiplier", enemyDamageMultiplier_);
  reader.TypedReferences("firstWinRewards", firstWinRewards_);
  reader.TypedReferences("repeatedWinRewards", repeatedWinRewards_);
}

}  // namespace Tessmor::Glimmerfold
