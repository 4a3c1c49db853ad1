/*
 * Binds a visual to its owner, then fills in the icon and name when that owner is a hand upgrade
 * with an asset.
 */
#include "game/play/items/hand_upgrade_rune_visuals.h"

#include "engine/assets/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/items/hand_upgrade_rune.h"
#include "game/rules/scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

IVisuals* HandUpgradeRuneVisuals::SetOwner(std::shared_ptr<IWithVisuals> owner) {
  PickUpItem::SetOwner(owner);
  auto* rune = dynamic_cast<HandUpgradeRune*>(owner.get());
  // With a null owner or one of another type, the sprite and text keep what they showed before.
  if (rune && rune->asset) {
    if (engine::Image* image = symbol.Get()) image->SetSprite(engine::Resources::LoadSprite(rune->asset->icon));
    if (engine::Text* text = label.Get()) text->SetText(rune->asset->Label());
  }
  return this;
}

}  // namespace Tessmor::Glimmerfold
