#pragma once

#include "engine/core/ref.h"
#include "kit/ui/ui_element.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Brackenkit {

// A health bar with a lagging fill, and an armour counter, shown over a character.
class OverHeadUI : public UiElement {
 public:
  // The bar's root.
  engine::Ref<engine::RectTransform> main;
  // Shown only while the value lies strictly between 0 and 1.
  engine::Ref<engine::RectTransform> healthBar;
  engine::Ref<engine::Image> baseImage;
  // Jumps to a new value at once.
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::Image> fillImageColorImage;
  // Follows a new value over 0.2 s.
  engine::Ref<engine::Image> tweenImage;
  // Shown only while the armour is above 0.
  engine::Ref<engine::GameObject> armorPart;
  engine::Ref<engine::Text> armorText;
  // The current health fraction, 0 … 1.
  float value = 1.0f;
  float armor = 0.0f;

  // Shows a health fraction (stored clamped to 0 … 1).
  void Set(float newValue);
  // Shows the armour, rounded to the nearest whole number (halves to the even neighbour).
  void SetArmor(float newArmor);

 protected:
  // Shows the stored values; the element's own activation step does not run for the bar.
  void OnActivated() override;
};

}  // namespace Tessmor::Brackenkit
