/*
 * Loads the description shared by stage settings from an asset reader.
 */
#include "game/play/stages/stage_settings.h"

#include "engine/assets/asset_reader.h"

namespace Tessmor::Glimmerfold {

void StageSettings::ReadBase(engine::AssetReader& reader) {
  reader.Read("description", description);
}

}  // namespace Tessmor::Glimmerfold
