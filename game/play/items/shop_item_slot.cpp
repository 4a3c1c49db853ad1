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
  // A visual that was cleared already (a bought upgrade) may have gone back to its pool and be shown
  // elsewhere since: only one that still sits in this slot is let go.
  IVisuals* held = visuals_.Get();
  engine::Transform* container = visualsContainer ? visualsContainer.Get() : &GetTransform();
  if (held && held->Transform().Parent() == container) {
    held->Transform().SetParent(nullptr);
    held->Clear();
  }
  visuals_.Reset();
  if (engine::RectTransform* panel = ui.Get()) panel->GetGameObject().SetActive(false);
}

}  // namespace Tessmor::Glimmerfold
