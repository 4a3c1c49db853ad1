#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects one pair: the first rank held by exactly two runes.
class OnePairScoringHandAsset : public ScoringHandAsset {
 public:
  bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const override;
};

}  // namespace Tessmor::Glimmerfold
