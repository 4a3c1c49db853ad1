#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/input/pointer_frame.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raycast_result.h"

namespace engine {

// Turns the primary pointer into events for the objects under it. Each frame it raycasts everything
// under the pointer (UI first, top-most first; then world colliders through the main camera, nearest
// first; nothing while the pointer is off the screen) and delivers, to the first handler on the hit's
// chain of parents:
// - down on a press, to the down handler (or, without one, the click handler), which becomes the
//   press target;
// - enter and exit as the pointer's object changes, and move whenever the pointer moves;
// - begin-drag once a press has moved past the drag threshold, then drag on every move, to the drag
//   handler found at the press;
// - on release: up to the press target, click when the pointer is still over the object whose click
//   handler took the press (after a drag too, as long as the drag handler was that object), then
//   end-drag.
// The most recently activated event system is the current one; the input system drives it.
class EventSystem : public Component {
 public:
  static EventSystem* Current();

  // Everything under the screen point, in the order above.
  void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const;
  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    RaycastAll(data.position, results);
  }

  // How far (screen pixels) a press must move before it becomes a drag.
  int PixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // Whether the pointer is over a UI graphic.
  bool IsPointerOverGameObject() const;
  // The pointer as the last frame left it.
  const PointerEventData& PointerData() const { return data_; }

  // Handles one frame of the primary pointer.
  void Process(const PointerFrame& frame);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void Press(GameObject* current);
  void Release(GameObject* current);
  void UpdateHover(GameObject* current);
  void Drag();

  PointerEventData data_;
  int dragThreshold_ = 10;
  bool started_ = false;
};

}  // namespace engine
