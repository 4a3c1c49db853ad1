#include "game/rules/straight_scoring_hand_asset.h"

#include <algorithm>

#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> StraightScoringHandAsset::Evaluate(
    const std::vector<RunePtr>& runes) const {
  std::vector<std::vector<RunePtr>> straights = GetStraights(runes);
  if (straights.empty()) return nullptr;
  return Result(std::move(straights.front()));
}

std::vector<std::vector<RunePtr>> StraightScoringHandAsset::GetStraights(const std::vector<RunePtr>& runes) {
  std::vector<RunePtr> ordered = runes;
  std::stable_sort(ordered.begin(), ordered.end(), [](const RunePtr& a, const RunePtr& b) {
    return a->Rank().Value()->RankIndex() < b->Rank().Value()->RankIndex();
  });
  std::vector<std::vector<RunePtr>> kept;
  for (const RunePtr& start : ordered) {
    std::vector<RunePtr> chain{start};
    RunePtr next;
    while (GetNextDown(chain.back(), runes, next)) chain.push_back(next);
    if (chain.size() >= 5) kept.push_back(std::move(chain));
  }
  return kept;
}

bool StraightScoringHandAsset::GetNextDown(const RunePtr& rune, const std::vector<RunePtr>& runes,
                                           RunePtr& next) {
  // The ace (0) only continues to the king (1): there is no wrap-around below the 2.
  const int32_t wanted = rune->Rank().Value()->RankIndex() + 1;
  for (const RunePtr& candidate : runes) {
    if (candidate != rune && candidate->Rank().Value()->RankIndex() == wanted) {
      next = candidate;
      return true;
    }
  }
  next = nullptr;
  return false;
}

}  // namespace Tessmor::Glimmerfold
