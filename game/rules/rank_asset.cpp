/*
 * Reads a rank's authored fields, insisting on label and points; the rank index is set separately.
 */
#include "game/rules/rank_asset.h"

#include "engine/assets/asset_reader.h"

namespace Tessmor::Glimmerfold {

void RankAsset::Read(engine::AssetReader& reader) {
  reader.Read("label", label_, engine::Need::Required);
  reader.Read("icon", icon_);
  reader.Read("points", points_, engine::Need::Required);
}

}  // namespace Tessmor::Glimmerfold
