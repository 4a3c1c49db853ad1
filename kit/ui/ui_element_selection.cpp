/*
 * Keeps two lists of objects in opposite active states, following the target's selection from
 * activation until deactivation.
 */
#include "kit/ui/ui_element_selection.h"

#include "engine/core/game_object.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Brackenkit {

void UiElementSelection::UpdateFromSelection() {
  UiElement* element = targetElement.Get();
  if (!element) return;
  const bool selected = element->IsSelected();
  for (const auto& object : enableOnSelected)
    if (object) object->SetActive(selected);
  for (const auto& object : disableOnSelected)
    if (object) object->SetActive(!selected);
}

void UiElementSelection::SelectionChanged(UiElement*, bool) {
  // Reads the flag from the target again, which works because the element stores it before raising
  // the callback.
  UpdateFromSelection();
}

void UiElementSelection::OnActivated() {
  UpdateFromSelection();
  if (UiElement* element = targetElement.Get()) {
    // Remembered separately, so that deactivation unsubscribes from this element even if
    // `targetElement` has been changed meanwhile.
    subscribedElement_ = element;
    subscription_ = element->onSelectionChanged.Add(
        [this](UiElement* source, bool value) { SelectionChanged(source, value); });
  }
}

void UiElementSelection::OnDeactivated() {
  if (UiElement* element = subscribedElement_.Get()) element->onSelectionChanged.Remove(subscription_);
  subscribedElement_.Reset();
  subscription_ = 0;
}

}  // namespace Tessmor::Brackenkit
