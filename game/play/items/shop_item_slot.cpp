/*
 * Moves an item's visual under the container, or under the slot itself when none is authored, and
 * shows its cost; detaching undoes both.
 */
#include "game/play/items/shop_item_slot.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold {

void ShopItemSlot::Set(IVisuals* visuals, int32_t cost) {
  visuals_ = visuals;
  if (engine::RectTransform* panel = ui.Get()) panel->GetGameObject().SetActive(true);
  if (visuals)
    Brackenkit::Utils::SetParentReset(visuals->Transform(), visualsContainer ? visualsContainer.Get() : &GetTransform());
  if (engine::Text* text = costText.Get()) text->SetText(std::to_string(cost));
}

void ShopItemSlot::DetachVisuals() {
  // With nothing held this step is skipped, so a second call in a row does not clear a visual
  // twice.
  if (IVisuals* held = visuals_.Get()) {
    held->Transform().SetParent(nullptr);
    held->Clear();
  }
  visuals_.Reset();
  if (engine::RectTransform* panel = ui.Get()) panel->GetGameObject().SetActive(false);
}

}  // namespace Tessmor::Glimmerfold
