/*
 * While active, listens to the process-wide press callback, finds the tab that lists the pressed
 * element, and switches views and buttons together in one pass over the tabs.
 */
#include "kit/ui/tab_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Brackenkit {

void TabController::SelectTab(const TabData& tabData) {
  engine::Log::Info("Tab selected: {0}", tabData.view ? tabData.view->Name() : std::string());
  for (const TabData& tab : tabs) {
    // Compares addresses, so the caller must pass an element of `tabs` itself; a copy would match
    // no tab and every view would be hidden.
    const bool selected = &tab == &tabData;
    if (tab.view) tab.view->SetActive(selected);
    for (const auto& button : tab.tabButtons)
      if (button) button->SetSelected(selected);
  }
}

void TabController::OnUiElementPress(UiElement* source) {
  engine::Log::Info("Pressed {0}", source ? source->GetGameObject().Name() : std::string());
  for (const TabData& tab : tabs) {
    for (const auto& button : tab.tabButtons) {
      if (button.Get() == source) {
        SelectTab(tab);
        return;
      }
    }
  }
}

void TabController::OnActivated() {
  if (!tabs.empty()) {
    // With three tabs `last` is 2, so a default of 7 selects tab 2 and -1 selects tab 0.
    const int32_t last = static_cast<int32_t>(tabs.size()) - 1;
    SelectTab(tabs[static_cast<size_t>(std::clamp(defaultTab, int32_t{0}, last))]);
  }
  pressSubscription_ = UiElement::OnPress.Add([this](UiElement* source) { OnUiElementPress(source); });
}

void TabController::OnDeactivated() {
  UiElement::OnPress.Remove(pressSubscription_);
  pressSubscription_ = 0;
}

}  // namespace Tessmor::Brackenkit
