#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/rules/rune.h"

namespace Tessmor::Glimmerfold {

class RankAsset;

// How many runes of one rank a selection holds; the detectors of the rank-based hands share it. Every
// helper works on the selection in place and allocates nothing (selections are a handful of runes, so a
// scan of the selection beats building a table).
struct RankCount {
  const RankAsset* rank = nullptr;
  int32_t count = 0;

  // How many of `runes` are of `rank`.
  static int32_t CountOf(const std::vector<RunePtr>& runes, const RankAsset* rank);
  // Whether runes[at] is the first rune of its rank in `runes`.
  static bool IsFirstOfRank(const std::vector<RunePtr>& runes, size_t at);
  // The `nth` rank (from 0), in first-met order, held by exactly `count` runes; nullptr when there is none.
  static const RankAsset* NthWithExactly(const std::vector<RunePtr>& runes, int32_t count, int32_t nth);
  // The rank held by the most runes (the first met on a tie), with its count, leaving out the rank of
  // `other` when given; a count of 0 when no rank is left.
  static RankCount MostHeld(const std::vector<RunePtr>& runes, const RankCount* other = nullptr);
  // The detector of the one pair, three and four of a kind: every rune of the first rank, in first-met
  // order, held by exactly `count` runes, into `included` (cleared first); false when no rank is.
  static bool DetectFirstWithExactly(const std::vector<RunePtr>& runes, int32_t count,
                                     std::vector<RunePtr>& included);
  // Appends the first `limit` runes of `rank` to `out`, in input order.
  static void AppendRunesOf(const std::vector<RunePtr>& runes, const RankAsset* rank, std::vector<RunePtr>& out,
                            size_t limit = std::numeric_limits<size_t>::max());
};

}  // namespace Tessmor::Glimmerfold
