#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/raycast_result.h"

namespace engine {

// The pointer's button behind an event.
enum class InputButton { Left, Right, Middle };

// Everything the event system knows about the pointer when it delivers an event: where it is and how
// far it moved since the last frame (screen pixels, origin bottom-left), where it was pressed, what it
// pressed, hovers and drags, and what lies under it.
struct PointerEventData {
  int pointerId = 0;
  InputButton button = InputButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  // The handler object that took the press (its pointer-down handler, or its click handler).
  Ref<GameObject> pointerPress;
  // The object actually under the pointer at the press.
  Ref<GameObject> rawPointerPress;
  // The handler object that would take a click.
  Ref<GameObject> pointerClick;
  // The handler object that takes the drag.
  Ref<GameObject> pointerDrag;
  // The object the pointer is over.
  Ref<GameObject> pointerEnter;
  // The objects from pointerEnter up to the root that were told the pointer entered.
  std::vector<Ref<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0.0;

  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine
