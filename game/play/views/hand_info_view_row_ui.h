#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace Tessmor::Glimmerfold {

class ScoringHandAsset;

// One row of the scoring-hands table: a hand's name, the player's level of it and its multiplier.
class HandInfoViewRowUI : public engine::Component {
 public:
  // Authored: the hand of this row (a row without one is left alone) and its labels.
  ScoringHandAsset* handAsset = nullptr;
  engine::Ref<engine::Text> labelText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> multText;

  ScoringHandAsset* HandAsset() const { return handAsset; }
  // Shows the hand at `level` (counted from 0, shown from 1) with multiplier `mult`.
  void Set(ScoringHandAsset* asset, int32_t level, float mult);
};

}  // namespace Tessmor::Glimmerfold
