#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace Tessmor::Brackenkit {

class UiElement;
class UiManager;

// Adds to a UI element a pop when it is activated, a width as a share of its parent's width, and a
// breathing scale loop.
class UiElementHelper : public engine::Component {
 public:
  // The element helped.
  engine::Ref<UiElement> uiElement;
  // Pop when activated, through the UiManager.
  bool popOnEnable = false;
  // What pops; the element's own rectangle when empty.
  engine::Ref<engine::RectTransform> popContainer;
  // Size the element's width from its parent's.
  bool useSizePercentX = false;
  // The element's width as a fraction of its parent's width (1: the same width).
  float sizePercentX = 1.0f;
  // Run the breathing loop on `breatheContainer`.
  bool breathe = false;
  engine::Ref<engine::RectTransform> breatheContainer;

  // The parent of the element's rectangle, when it is a rectangle.
  engine::RectTransform* Parent();
  float SizePercentX() const { return sizePercentX; }
  // Stores the fraction and, with `useSizePercentX`, resizes the element's width, keeping its anchors.
  void SetSizePercentX(float value);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::Tween _breatheTween;
  engine::Ref<UiManager> uiManager;
  bool hasUIManager = false;
};

}  // namespace Tessmor::Brackenkit
