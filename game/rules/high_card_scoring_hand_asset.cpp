#include "game/rules/high_card_scoring_hand_asset.h"

#include <algorithm>

#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> HighCardScoringHandAsset::Evaluate(
    const std::vector<RunePtr>& runes) const {
  if (runes.empty()) return nullptr;
  // The first of a stable sort by rank index: the lowest index, the earliest among equals.
  auto best = std::min_element(runes.begin(), runes.end(), [](const RunePtr& a, const RunePtr& b) {
    return a->Rank().Value()->RankIndex() < b->Rank().Value()->RankIndex();
  });
  return Result({*best});
}

}  // namespace Tessmor::Glimmerfold
