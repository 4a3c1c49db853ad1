#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects a flush: five or more runes of one symbol.
class FlushScoringHandAsset : public ScoringHandAsset {
 public:
  std::shared_ptr<ScoringHandResult> Evaluate(const std::vector<RunePtr>& runes) const override;
};

}  // namespace Tessmor::Glimmerfold
