#include "game/rules/full_house_scoring_hand_asset.h"

#include <algorithm>

#include "game/rules/rank_count.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> FullHouseScoringHandAsset::Evaluate(
    const std::vector<RunePtr>& runes) const {
  std::vector<RankCount> counts = RankCount::Of(runes);
  std::stable_sort(counts.begin(), counts.end(),
                   [](const RankCount& a, const RankCount& b) { return a.count > b.count; });
  if (counts.size() < 2 || counts[0].count < 3 || counts[1].count < 2) return nullptr;
  std::vector<RunePtr> included = RankCount::RunesOf(runes, counts[0].rank, 3);
  std::vector<RunePtr> pair = RankCount::RunesOf(runes, counts[1].rank, 2);
  included.insert(included.end(), pair.begin(), pair.end());
  return Result(std::move(included));
}

}  // namespace Tessmor::Glimmerfold
