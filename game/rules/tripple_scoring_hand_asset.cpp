/*
 * Leaves the counting to RankCount; a rank held by four runes does not count as three.
 */
#include "game/rules/tripple_scoring_hand_asset.h"

#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

bool TrippleScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  return RankCount::DetectFirstWithExactly(runes, 3, included);
}

}  // namespace Tessmor::Glimmerfold
