/*
 * Turns a press and drag into a stick direction. The press places and shows the base, drags set
 * the raw offset, and each update while pressed limits that offset to length 1 and moves the knob.
 * Release zeroes the limited value and hides the base.
 */
#include "kit/ui/joystick_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/pointer_event_data.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Brackenkit {

void JoystickController::OnActivated() {
  UiElement::OnActivated();
  if (baseTransform) baseTransform->GetGameObject().SetActive(isPointerDown);
}

void JoystickController::OnPointerDown(const engine::PointerEventData& eventData) {
  UiElement::OnPointerDown(eventData);
  velocity = glm::vec2(0.0f);
  velocityNormalized = glm::vec2(0.0f);
  if (!baseTransform) return;
  // Qualified because the method of the same name hides the type inside this class.
  Tessmor::Brackenkit::CanvasHelper* helper = CanvasHelper();
  glm::vec2 inverse = helper ? helper->ScaleFactorInv() : glm::vec2(1.0f);
  baseTransform->SetAnchoredPosition(eventData.position * inverse);
  baseTransform->GetGameObject().SetActive(true);
}

void JoystickController::OnDrag(const engine::PointerEventData& eventData) {
  UiElement::OnDrag(eventData);
  if (!baseTransform) return;
  // On a base 200 wide, a drag of 50 to the right gives 0.5 and one of 100 gives 1.
  velocity = 2.0f * (eventData.position - pointerDownPosition) / baseTransform->Size();
}

void JoystickController::OnUpdate() {
  if (!isPointerDown) return;
  velocityNormalized = velocity;
  // Dividing only above length 1 keeps short offsets proportional and never divides by zero.
  if (glm::dot(velocity, velocity) > 1.0f) velocityNormalized = velocity / glm::length(velocity);
  if (!baseTransform || !handle) return;
  const glm::vec2 size = baseTransform->Size();
  // Maps -1..1 to 0..size: at width 200, 0 gives 100 and 1 gives 200.
  handle->SetAnchoredPosition(velocityNormalized * size * 0.5f + size * 0.5f);
}

void JoystickController::OnPointerUp(const engine::PointerEventData& eventData) {
  UiElement::OnPointerUp(eventData);
  velocityNormalized = glm::vec2(0.0f);
  if (baseTransform) baseTransform->GetGameObject().SetActive(false);
}

}  // namespace Tessmor::Brackenkit
