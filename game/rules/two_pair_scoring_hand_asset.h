#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects two pair: the first two ranks held by exactly two runes each.
class TwoPairScoringHandAsset : public ScoringHandAsset {
 public:
  bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const override;
};

}  // namespace Tessmor::Glimmerfold
