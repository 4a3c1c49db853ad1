#include "game/rules/tripple_scoring_hand_asset.h"

#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

bool TrippleScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  included.clear();
  const RankAsset* rank = RankCount::NthWithExactly(runes, 3, 0);
  if (!rank) return false;
  RankCount::AppendRunesOf(runes, rank, included);
  return true;
}

}  // namespace Tessmor::Glimmerfold
