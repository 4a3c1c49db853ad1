/*
 * Detects exactly four runes of one rank; five of the same rank do not count.
 */
#include "game/rules/quadruple_scoring_hand_asset.h"

#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

bool QuadrupleScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  return RankCount::DetectFirstWithExactly(runes, 4, included);
}

}  // namespace Tessmor::Glimmerfold
