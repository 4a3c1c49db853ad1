#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "kit/ui/tab_data.h"

namespace Tessmor::Brackenkit {

// Switches between tab views when one of a tab's buttons is pressed (on the press, not the click).
class TabController : public engine::Component {
 public:
  // The tab selected when activated, clamped to the tabs there are.
  int32_t defaultTab = 0;
  // At least one tab.
  std::vector<TabData> tabs;

  // Shows `tabData`'s view and selects its buttons; every other tab's view is hidden and its buttons
  // deselected. `tabData` is told apart from the other tabs by identity.
  void SelectTab(const TabData& tabData);
  // Selects the tab of the first button that is `source`, for a press of any element.
  void OnUiElementPress(UiElement* source);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  int pressSubscription_ = 0;
};

}  // namespace Tessmor::Brackenkit
