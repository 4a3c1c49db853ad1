#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/rx/reactive_property.h"
#include "kit/ui/ui_element.h"

namespace engine {
class RectTransform;
}

namespace Tessmor::Glimmerfold {

// An on/off button: it shows one set of pieces while on and another while off. Its owner flips it on
// click; the state is observable.
class ToggleButton : public Brackenkit::UiElement {
 public:
  // Authored: shown while on, and while off.
  std::vector<engine::Ref<engine::RectTransform>> itemsOn;
  std::vector<engine::Ref<engine::RectTransform>> itemsOff;

  engine::ReadOnlyReactiveProperty<bool> ToggleOn() const { return toggleOn.ReadOnly(); }
  // Sets the state and shows the pieces that go with it.
  void SetToggleOn(bool value);
  void Toggle() { SetToggleOn(!toggleOn.Value()); }

 private:
  engine::ReactiveProperty<bool> toggleOn{false};
};

}  // namespace Tessmor::Glimmerfold
