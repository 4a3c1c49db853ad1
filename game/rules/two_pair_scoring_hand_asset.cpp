#include "game/rules/two_pair_scoring_hand_asset.h"

#include "game/rules/rank_count.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> TwoPairScoringHandAsset::Evaluate(
    const std::vector<RunePtr>& runes) const {
  std::vector<RankAsset*> pairs = RankCount::WithExactly(RankCount::Of(runes), 2);
  if (pairs.size() < 2) return nullptr;
  std::vector<RunePtr> included = RankCount::RunesOf(runes, pairs[0]);
  std::vector<RunePtr> second = RankCount::RunesOf(runes, pairs[1]);
  included.insert(included.end(), second.begin(), second.end());
  return Result(std::move(included));
}

}  // namespace Tessmor::Glimmerfold
