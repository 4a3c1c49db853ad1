#pragma once

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "kit/ui/ui_element.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

// A tab button of the main menu: a normal and a selected background, and an icon that rises and grows
// while its tab is selected.
class MenuTabButton : public Brackenkit::UiElement {
 public:
  static constexpr float kSelectSeconds = 0.2f;
  static constexpr float kSelectedRise = 100.0f;
  static constexpr float kSelectedScale = 1.3f;

  // Authored.
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::RectTransform> bgNormal;
  engine::Ref<engine::RectTransform> bgSelected;

  void SetSelected(bool value) override;

 private:
  engine::Tween iconMove;
  engine::Tween iconScale;
};

}  // namespace Tessmor::Glimmerfold
