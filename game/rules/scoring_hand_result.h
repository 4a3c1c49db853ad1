#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/i_scoring_hand.h"

namespace Tessmor::Glimmerfold {

// A detected hand: the hand that produced it, the runes it includes, and the level and multiplier it
// was scored at.
class ScoringHandResult : public IScoringHand {
 public:
  // Scored as the hand itself: its base multiplier at level 1.
  ScoringHandResult(const IScoringHand* hand, std::vector<RunePtr> includedRunes);
  ScoringHandResult(const IScoringHand* hand, std::vector<RunePtr> includedRunes, int32_t level,
                    float multiplier);

  const IScoringHand* Hand() const { return hand_; }
  const std::vector<RunePtr>& IncludedRunes() const { return includedRunes_; }
  int32_t Level() const { return level_; }

  const std::string& Label() const override { return hand_->Label(); }
  float Multiplier() const override { return multiplier_; }
  float Score() const override { return Multiplier(); }
  bool GetScore(const std::vector<RunePtr>& runes, int32_t level,
                std::shared_ptr<ScoringHandResult>& result) const override {
    return hand_->GetScore(runes, level, result);
  }

  // Back to the hand's base multiplier at level 1; returns the result itself.
  ScoringHandResult& ResetToHand();

 private:
  const IScoringHand* hand_;
  std::vector<RunePtr> includedRunes_;
  int32_t level_ = 0;
  float multiplier_ = 0;
};

}  // namespace Tessmor::Glimmerfold
