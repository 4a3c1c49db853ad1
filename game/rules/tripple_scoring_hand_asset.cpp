#include "game/rules/tripple_scoring_hand_asset.h"

#include "game/rules/rank_count.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> TrippleScoringHandAsset::Evaluate(
    const std::vector<RunePtr>& runes) const {
  std::vector<RunePtr> included = RankCount::OfFirstRankWithExactly(runes, 3);
  return included.empty() ? nullptr : Result(std::move(included));
}

}  // namespace Tessmor::Glimmerfold
