#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace Tessmor::Brackenkit {

class UiElement;

// Shows one set of scene objects while an element is selected and another while it is not.
class UiElementSelection : public engine::Component {
 public:
  engine::Ref<UiElement> targetElement;
  std::vector<engine::Ref<engine::GameObject>> enableOnSelected;
  std::vector<engine::Ref<engine::GameObject>> disableOnSelected;

  // Makes every object of `enableOnSelected` active exactly when the element is selected, and every
  // object of `disableOnSelected` exactly when it is not.
  void UpdateFromSelection();
  // Follows the element's selection changes.
  void SelectionChanged(UiElement* source, bool value);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::Ref<UiElement> subscribedElement_;
  int subscription_ = 0;
};

}  // namespace Tessmor::Brackenkit
