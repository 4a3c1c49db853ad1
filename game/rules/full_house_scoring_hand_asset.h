#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects a full house: three runes of one rank and two of another.
class FullHouseScoringHandAsset : public ScoringHandAsset {
 public:
  bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const override;
};

}  // namespace Tessmor::Glimmerfold
