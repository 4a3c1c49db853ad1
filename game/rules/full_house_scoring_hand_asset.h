#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects a full house: three runes of one rank and two of another.
class FullHouseScoringHandAsset : public ScoringHandAsset {
 public:
  std::shared_ptr<ScoringHandResult> Evaluate(const std::vector<RunePtr>& runes) const override;
};

}  // namespace Tessmor::Glimmerfold
