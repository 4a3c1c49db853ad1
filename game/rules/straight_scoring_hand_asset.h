#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects a straight: five or more runes of ranks running down one by one, without wrap-around.
class StraightScoringHandAsset : public ScoringHandAsset {
 public:
  bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const override;

  // The first chain of at least five runes running down by rank (of one symbol when `oneSymbol`), trying
  // one chain started from each rune in rank order (highest first, the earlier on a tie), into `chain`;
  // shared with the straight flush. Allocates nothing once `chain` has room for the selection.
  static bool FirstStraight(const std::vector<RunePtr>& runes, bool oneSymbol, std::vector<RunePtr>& chain);
};

}  // namespace Tessmor::Glimmerfold
