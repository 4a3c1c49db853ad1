/*
 * Maps thirteen named rank slots to one fixed sequence, which numbering and random choice both
 * rely on. The array is built anew on each call, so changing it does not touch the slots.
 */
#include "game/shell/rank_settings.h"

#include "engine/assets/asset_reader.h"
#include "engine/core/random.h"
#include "game/rules/rank_asset.h"

namespace Tessmor::Glimmerfold {

std::vector<RankAsset*> RankSettings::AsArray() const {
  // The position here becomes the rank's index at start-up, so reordering this list renumbers the
  // ranks.
  return {ace, king, queen, jack, rank10, rank9, rank8, rank7, rank6, rank5, rank4, rank3, rank2};
}

void RankSettings::GetRandom(RankAsset*& rank) const {
  rank = nullptr;
  // The upper bound is exclusive: 0 gives the ace and 12 the 2. It must match the length of
  // AsArray, and an empty slot that is drawn yields nullptr.
  int32_t index = engine::Random::Range(0, 13);
  rank = AsArray()[static_cast<size_t>(index)];
}

void RankSettings::Read(engine::AssetReader& reader) {
  using engine::Need;
  reader.Reference("ace", ace, Need::Required);
  reader.Reference("king", king, Need::Required);
  reader.Reference("queen", queen, Need::Required);
  reader.Reference("jack", jack, Need::Required);
  reader.Reference("rank10", rank10, Need::Required);
  reader.Reference("rank9", rank9, Need::Required);
  reader.Reference("rank8", rank8, Need::Required);
  reader.Reference("rank7", rank7, Need::Required);
  reader.Reference("rank6", rank6, Need::Required);
  reader.Reference("rank5", rank5, Need::Required);
  reader.Reference("rank4", rank4, Need::Required);
  reader.Reference("rank3", rank3, Need::Required);
  reader.Reference("rank2", rank2, Need::Required);
}

}  // namespace Tessmor::Glimmerfold
