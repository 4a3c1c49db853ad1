#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects a flush: five or more runes of one symbol.
class FlushScoringHandAsset : public ScoringHandAsset {
 public:
  bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const override;
};

}  // namespace Tessmor::Glimmerfold
