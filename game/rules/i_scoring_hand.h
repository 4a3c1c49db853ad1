#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/rune.h"

namespace Tessmor::Glimmerfold {

class ScoringHandResult;

// Anything that scores like a scoring hand.
class IScoringHand {
 public:
  virtual ~IScoringHand() = default;
  virtual const std::string& Label() const = 0;
  virtual float Multiplier() const = 0;
  // The value by which the hands are ordered for the best-hand search.
  virtual float Score() const { return Multiplier(); }
  // Detects the hand in `runes` and scores it at hand level `level`; false (and `result` empty) when the
  // runes do not hold the hand.
  virtual bool GetScore(const std::vector<RunePtr>& runes, int32_t level,
                        std::shared_ptr<ScoringHandResult>& result) const = 0;
};

}  // namespace Tessmor::Glimmerfold
