/*
 * Creates runes and their visuals: the settings name the prefab, the level pool supplies the
 * instance, and the rune becomes its owner. Without settings or an instance the result is nullptr.
 */
#include "game/rules/rune.h"

#include "game/shell/game_settings.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

Rune::Rune(RuneTypes type) : runeType_(type) {}

Rune::Rune(SymbolAsset* symbol, RankAsset* rank)
    : symbol_(symbol), rank_(rank), runeType_(RuneTypes::Normal) {}

IVisuals* Rune::CreateVisuals() {
  GameSettings* settings = nullptr;
  if (!Brackenkit::ServiceLocator::GetService(settings) || !settings) return nullptr;
  IVisuals* visuals = TakeFromLevelPool(settings->runePrefab.Asset());
  if (!visuals) return nullptr;
  return visuals->SetOwner(Self());
}

}  // namespace Tessmor::Glimmerfold
