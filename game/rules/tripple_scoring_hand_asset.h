#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects three of a kind: the first rank held by exactly three runes.
class TrippleScoringHandAsset : public ScoringHandAsset {
 public:
  bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const override;
};

}  // namespace Tessmor::Glimmerfold
