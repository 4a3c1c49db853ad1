/*
 * Stores the state and then switches both sets of pieces, skipping null entries, even when the
 * value has not changed.
 */
#include "game/play/views/toggle_button.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace Tessmor::Glimmerfold {

void ToggleButton::SetToggleOn(bool value) {
  toggleOn.SetValue(value);
  for (const auto& item : itemsOn)
    if (item) item->GetGameObject().SetActive(value);
  for (const auto& item : itemsOff)
    if (item) item->GetGameObject().SetActive(!value);
}

}  // namespace Tessmor::Glimmerfold
