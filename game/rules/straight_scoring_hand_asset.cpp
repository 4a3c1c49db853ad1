#include "game/rules/straight_scoring_hand_asset.h"

#include <cstddef>

#include "game/rules/rank_asset.h"

namespace Tessmor::Glimmerfold {

namespace {

int32_t RankIndexOf(const RunePtr& rune) { return rune->Rank().Value()->RankIndex(); }

// The first rune of `runes`, in input order, one rank below `rune`; nullptr when there is none. The ace
// (0) only continues to the king (1): there is no wrap-around below the 2.
const RunePtr* NextDown(const RunePtr& rune, const std::vector<RunePtr>& runes) {
  const int32_t wanted = RankIndexOf(rune) + 1;
  for (const RunePtr& candidate : runes)
    if (candidate != rune && RankIndexOf(candidate) == wanted) return &candidate;
  return nullptr;
}

}  // namespace

bool StraightScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  return FirstStraight(runes, false, included);
}

bool StraightScoringHandAsset::FirstStraight(const std::vector<RunePtr>& runes, bool oneSymbol,
                                             std::vector<RunePtr>& chain) {
  chain.clear();
  if (runes.size() < 5) return false;
  // The starts in the order of a stable sort by rank index, each found as the least (index, position)
  // after the previous one.
  int32_t lastIndex = 0;
  size_t lastAt = 0;
  for (size_t started = 0; started < runes.size(); ++started) {
    size_t at = runes.size();
    int32_t atIndex = 0;
    for (size_t i = 0; i < runes.size(); ++i) {
      const int32_t index = RankIndexOf(runes[i]);
      const bool after = started == 0 || index > lastIndex || (index == lastIndex && i > lastAt);
      if (after && (at == runes.size() || index < atIndex)) {
        at = i;
        atIndex = index;
      }
    }
    lastIndex = atIndex;
    lastAt = at;

    chain.clear();
    chain.push_back(runes[at]);
    const SymbolAsset* symbol = runes[at]->Symbol();
    bool sameSymbol = true;
    while (const RunePtr* next = NextDown(chain.back(), runes)) {
      sameSymbol = sameSymbol && (*next)->Symbol() == symbol;
      chain.push_back(*next);
    }
    if (chain.size() >= 5 && (!oneSymbol || sameSymbol)) return true;
  }
  chain.clear();
  return false;
}

}  // namespace Tessmor::Glimmerfold
