/*
 * Builds the two-pair hand from RankCount's lookups, first pair first.
 */
#include "game/rules/two_pair_scoring_hand_asset.h"

#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

bool TwoPairScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  included.clear();
  // Index 1 is the second pair: asking for it first proves that both exist before anything is
  // appended.
  const RankAsset* second = RankCount::NthWithExactly(runes, 2, 1);
  if (!second) return false;
  RankCount::AppendRunesOf(runes, RankCount::NthWithExactly(runes, 2, 0), included);
  RankCount::AppendRunesOf(runes, second, included);
  return true;
}

}  // namespace Tessmor::Glimmerfold
