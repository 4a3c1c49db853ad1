#pragma once

#include <memory>
#include <vector>

#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

// Detects a straight: five or more runes of ranks running down one by one, without wrap-around.
class StraightScoringHandAsset : public ScoringHandAsset {
 public:
  std::shared_ptr<ScoringHandResult> Evaluate(const std::vector<RunePtr>& runes) const override;

  // Every chain of at least five runes running down by rank, one chain started from each rune in rank
  // order (highest first); shared with the straight flush.
  static std::vector<std::vector<RunePtr>> GetStraights(const std::vector<RunePtr>& runes);

 private:
  // The first rune of `runes`, in input order, one rank below `rune`.
  static bool GetNextDown(const RunePtr& rune, const std::vector<RunePtr>& runes, RunePtr& next);
};

}  // namespace Tessmor::Glimmerfold
