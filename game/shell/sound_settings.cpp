/*
 * Fills the sound templates from the asset reader; each key equals its member's name, so renaming
 * a key also means changing the authored data.
 */
#include "game/shell/sound_settings.h"

#include "engine/assets/asset_reader.h"

namespace Tessmor::Glimmerfold {

void SoundSettings::Read(engine::AssetReader& reader) {
  reader.Read("hit", hit);
  reader.Read("heal", heal);
  reader.Read("shield", shield);
  reader.Read("runeDraw", runeDraw);
  reader.Read("runeClick", runeClick);
  reader.Read("runeEvaluate", runeEvaluate);
  reader.Read("coin", coin);
  reader.Read("purchased", purchased);
  reader.Read("itemSelect", itemSelect);
}

}  // namespace Tessmor::Glimmerfold
