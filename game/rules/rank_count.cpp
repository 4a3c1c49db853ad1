/*
 * Groups a selection by rank with repeated scans, comparing ranks by pointer. The searches visit a
 * rank only at its first rune, found by IsFirstOfRank, and size it with CountOf, so input order
 * settles which rank comes first. DetectFirstWithExactly joins such a search to AppendRunesOf,
 * which collects the runes.
 */
#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

namespace {
const RankAsset* RankOf(const RunePtr& rune) { return rune->Rank().Value(); }
}  // namespace

int32_t RankCount::CountOf(const std::vector<RunePtr>& runes, const RankAsset* rank) {
  int32_t count = 0;
  for (const RunePtr& rune : runes) count += RankOf(rune) == rank ? 1 : 0;
  return count;
}

bool RankCount::IsFirstOfRank(const std::vector<RunePtr>& runes, size_t at) {
  const RankAsset* rank = RankOf(runes[at]);
  for (size_t i = 0; i < at; ++i)
    if (RankOf(runes[i]) == rank) return false;
  return true;
}

const RankAsset* RankCount::NthWithExactly(const std::vector<RunePtr>& runes, int32_t count, int32_t nth) {
  for (size_t i = 0; i < runes.size(); ++i) {
    if (!IsFirstOfRank(runes, i)) continue;
    const RankAsset* rank = RankOf(runes[i]);
    // The && lets nth drop only on a rank with the right count: for K K Q Q with count 2 and nth
    // 1, the kings take it to 0 and the queens are returned.
    if (CountOf(runes, rank) == count && nth-- == 0) return rank;
  }
  return nullptr;
}

RankCount RankCount::MostHeld(const std::vector<RunePtr>& runes, const RankCount* other) {
  RankCount most;
  for (size_t i = 0; i < runes.size(); ++i) {
    const RankAsset* rank = RankOf(runes[i]);
    if ((other && rank == other->rank) || !IsFirstOfRank(runes, i)) continue;
    const int32_t count = CountOf(runes, rank);
    // Strictly greater, so of 3 3 9 9 the 3s stay.
    if (count > most.count) most = {rank, count};
  }
  return most;
}

bool RankCount::DetectFirstWithExactly(const std::vector<RunePtr>& runes, int32_t count,
                                       std::vector<RunePtr>& included) {
  included.clear();
  const RankAsset* rank = NthWithExactly(runes, count, 0);
  if (!rank) return false;
  AppendRunesOf(runes, rank, included);
  return true;
}

void RankCount::AppendRunesOf(const std::vector<RunePtr>& runes, const RankAsset* rank, std::vector<RunePtr>& out,
                              size_t limit) {
  size_t added = 0;
  for (const RunePtr& rune : runes) {
    if (added >= limit) break;
    if (RankOf(rune) == rank) {
      out.push_back(rune);
      ++added;
    }
  }
}

}  // namespace Tessmor::Glimmerfold
