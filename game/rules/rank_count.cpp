#include "game/rules/rank_count.h"

#include <algorithm>

namespace Tessmor::Glimmerfold {

std::vector<RankCount> RankCount::Of(const std::vector<RunePtr>& runes) {
  std::vector<RankCount> counts;
  for (const RunePtr& rune : runes) {
    RankAsset* rank = rune->Rank().Value();
    auto it =
        std::find_if(counts.begin(), counts.end(), [rank](const RankCount& c) { return c.rank == rank; });
    if (it == counts.end()) {
      counts.push_back({rank, 1});
    } else {
      ++it->count;
    }
  }
  return counts;
}

std::vector<RunePtr> RankCount::RunesOf(const std::vector<RunePtr>& runes, const RankAsset* rank,
                                        size_t limit) {
  std::vector<RunePtr> out;
  for (const RunePtr& rune : runes) {
    if (out.size() >= limit) break;
    if (rune->Rank().Value() == rank) out.push_back(rune);
  }
  return out;
}

std::vector<RankAsset*> RankCount::WithExactly(const std::vector<RankCount>& counts, int32_t count) {
  std::vector<RankAsset*> out;
  for (const RankCount& c : counts)
    if (c.count == count) out.push_back(c.rank);
  return out;
}

std::vector<RunePtr> RankCount::OfFirstRankWithExactly(const std::vector<RunePtr>& runes, int32_t count) {
  std::vector<RankAsset*> ranks = WithExactly(Of(runes), count);
  if (ranks.empty()) return {};
  return RunesOf(runes, ranks.front());
}

}  // namespace Tessmor::Glimmerfold
