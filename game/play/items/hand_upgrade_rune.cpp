/*
 * Turns a scoring hand asset into a shop offer with its own copy of the price, and gives that
 * offer a pooled visual bound to it through SetOwner.
 */
#include "game/play/items/hand_upgrade_rune.h"

#include "game/rules/scoring_hand_asset.h"
#include "game/shell/game_settings.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

// A null asset is accepted and gives a price of 0.
HandUpgradeRune::HandUpgradeRune(const ScoringHandAsset* asset)
    : asset(asset), costCurrency1(asset ? asset->upgradeCostCurrency1 : 0) {}

IVisuals* HandUpgradeRune::CreateVisuals() {
  GameSettings* settings = nullptr;
  if (!Brackenkit::ServiceLocator::GetService(settings) || !settings) return nullptr;
  IVisuals* visuals = TakeFromLevelPool(settings->upgradeRuneVisuals.Asset());
  if (!visuals) return nullptr;
  return visuals->SetOwner(Self());
}

}  // namespace Tessmor::Glimmerfold
