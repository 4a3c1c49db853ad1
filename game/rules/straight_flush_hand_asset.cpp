/*
 * Runs the plain straight's search with the one-symbol check on, so both hands build their chains
 * alike.
 */
#include "game/rules/straight_flush_hand_asset.h"

#include "game/rules/straight_scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

bool StraightFlushHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  return StraightScoringHandAsset::FirstStraight(runes, true, included);
}

}  // namespace Tessmor::Glimmerfold
