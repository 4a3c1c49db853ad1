#pragma once

#include <cstdint>

#include "game/rules/visuals_owner.h"

namespace Tessmor::Glimmerfold {

class ScoringHandAsset;

// A hand upgrade on offer in a shop: bought, it raises one scoring hand's level by one.
class HandUpgradeRune : public VisualsOwner {
 public:
  explicit HandUpgradeRune(const ScoringHandAsset* asset);

  // The hand it upgrades.
  const ScoringHandAsset* const asset;
  // The price, copied from the hand.
  int32_t costCurrency1 = 0;

 protected:
  // A visual from the level's pool, or nullptr without a registered level or game settings.
  IVisuals* CreateVisuals() override;
};

}  // namespace Tessmor::Glimmerfold
