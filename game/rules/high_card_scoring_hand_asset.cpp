#include "game/rules/high_card_scoring_hand_asset.h"

#include <algorithm>

#include "game/rules/rank_asset.h"

namespace Tessmor::Glimmerfold {

bool HighCardScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  included.clear();
  if (runes.empty()) return false;
  // The first of a stable sort by rank index: the lowest index, the earliest among equals.
  auto best = std::min_element(runes.begin(), runes.end(), [](const RunePtr& a, const RunePtr& b) {
    return a->Rank().Value()->RankIndex() < b->Rank().Value()->RankIndex();
  });
  included.push_back(*best);
  return true;
}

}  // namespace Tessmor::Glimmerfold
