#include "game/rules/flush_scoring_hand_asset.h"

#include <algorithm>

#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> FlushScoringHandAsset::Evaluate(const std::vector<RunePtr>& runes) const {
  // Groups by symbol, in first-met order, each in input order.
  std::vector<std::vector<RunePtr>> groups;
  for (const RunePtr& rune : runes) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<RunePtr>& g) {
      return g.front()->Symbol() == rune->Symbol();
    });
    if (group == groups.end()) {
      groups.push_back({rune});
    } else {
      group->push_back(rune);
    }
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
  if (groups.empty() || groups.front().size() < 5) return nullptr;
  return Result(std::move(groups.front()));
}

}  // namespace Tessmor::Glimmerfold
