/*
 * Leaves the search to RankCount with a count of 2, so three of a rank are no pair.
 */
#include "game/rules/one_pair_scoring_hand_asset.h"

#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

bool OnePairScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  return RankCount::DetectFirstWithExactly(runes, 2, included);
}

}  // namespace Tessmor::Glimmerfold
