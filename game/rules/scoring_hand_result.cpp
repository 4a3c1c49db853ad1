/*
 * Builds detected hands, either at a given level and multiplier or at the hand's own through
 * ResetToHand. The hand is held by plain pointer and must outlive the result.
 */
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

ScoringHandResult::ScoringHandResult(const IScoringHand* hand, std::vector<RunePtr> includedRunes)
    : hand_(hand), includedRunes_(std::move(includedRunes)) {
  ResetToHand();
}

ScoringHandResult::ScoringHandResult(const IScoringHand* hand, std::vector<RunePtr> includedRunes,
                                     int32_t level, float multiplier)
    : hand_(hand), includedRunes_(std::move(includedRunes)), level_(level), multiplier_(multiplier) {}

ScoringHandResult& ScoringHandResult::ResetToHand() {
  // Copied, so a later change to the hand's multiplier shows only after another reset.
  multiplier_ = hand_->Multiplier();
  level_ = 1;
  return *this;
}

}  // namespace Tessmor::Glimmerfold
