#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/rules/rune.h"

namespace Tessmor::Glimmerfold {

class RankAsset;

// How many runes of one rank a selection holds; the detectors of the rank-based hands share it.
struct RankCount {
  RankAsset* rank = nullptr;
  int32_t count = 0;

  // The counts per rank, in the order in which each rank is first met in `runes`.
  static std::vector<RankCount> Of(const std::vector<RunePtr>& runes);
  // The first `limit` runes of `rank`, in input order.
  static std::vector<RunePtr> RunesOf(const std::vector<RunePtr>& runes, const RankAsset* rank,
                                      size_t limit = std::numeric_limits<size_t>::max());
  // Every rune of the first rank, in first-met order, held by exactly `count` runes; empty when none is.
  static std::vector<RunePtr> OfFirstRankWithExactly(const std::vector<RunePtr>& runes, int32_t count);
  // The ranks, in first-met order, whose count is exactly `count`.
  static std::vector<RankAsset*> WithExactly(const std::vector<RankCount>& counts, int32_t count);
};

}  // namespace Tessmor::Glimmerfold
