#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "kit/ui/ui_element.h"

namespace engine {
class RectTransform;
}

namespace Tessmor::Brackenkit {

// An on-screen joystick: a press shows the base under the pointer, dragging moves the knob inside it,
// and `velocityNormalized` tells a consumer where the stick points.
class JoystickController : public UiElement {
 public:
  // The joystick's base, shown only while pressed and placed under the press point.
  engine::Ref<engine::RectTransform> baseTransform;
  // The knob, placed inside the base.
  engine::Ref<engine::RectTransform> handle;
  // The raw stick offset: twice the pointer's offset from the press point (screen pixels), divided by
  // the base's width and height; not limited in length.
  glm::vec2 velocity{0.0f};
  // The stick offset limited to length 1.
  glm::vec2 velocityNormalized{0.0f};

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;

 protected:
  void OnActivated() override;
  void OnUpdate() override;
};

}  // namespace Tessmor::Brackenkit
