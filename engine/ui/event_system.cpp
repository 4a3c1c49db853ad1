/*
 * Turns pointer input, one frame at a time, into handler calls on game objects. Process picks the
 * front hit under the pointer, then runs press, release, hover, move and drag in that order, so a
 * press and release reported in the same frame are both delivered. The steps share data_, which is
 * also what handlers receive: Press records the objects that take the press, click and drag,
 * Release and Drag act on those records, and Release finally clears them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/scratch_lease.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world/camera.h"
#include "engine/world/collider.h"
#include "engine/world/component_registry.h"
#include "engine/world/physics.h"

namespace engine {
namespace {

constexpr double kDoubleClickSeconds = 0.3;

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
  return std::any_of(list.begin(), list.end(),
                     [object](const Ref<GameObject>& r) { return r.Get() == object; });
}

}  // namespace

EventSystem* EventSystem::Current() {
  auto* registry = ComponentRegistry<EventSystem>::Find();
  if (!registry) return nullptr;
  // Searches from the back, so the last enabled system in the registry wins.
  for (auto it = registry->Items().rbegin(); it != registry->Items().rend(); ++it)
    if ((*it)->Enabled()) return *it;
  return nullptr;
}

void EventSystem::OnActivated() {
  InputSystem::Current();
  ComponentRegistry<EventSystem>::Join(this);
}

void EventSystem::OnDeactivated() {
  ComponentRegistry<EventSystem>::Leave(this);
  // A press under way is forgotten; its objects hear nothing more.
  data_ = PointerEventData{};
  // The next frame then reports no movement, since the old position is gone.
  started_ = false;
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const {
  results.clear();
  // UI hits go in first and world hits are appended, so a collider can be at the front only when
  // no UI was hit.
  UiRaycaster::Raycast(screenPosition, results);
  if (Camera* camera = Camera::Main()) {
    Ray ray = camera->ScreenPointToRay(screenPosition);
    ScratchLease<std::vector<RaycastHit>> hits;
    Physics::RaycastAll(ray, *hits, camera->FarClipPlane());
    for (const RaycastHit& hit : *hits) {
      RaycastResult result;
      result.gameObject = &hit.collider->GetGameObject();
      result.distance = hit.distance;
      result.screenPosition = screenPosition;
      result.worldPosition = hit.point;
      result.worldNormal = hit.normal;
      results.push_back(result);
    }
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) const {
  std::vector<RaycastResult> results;
  RaycastAll(screenPosition, results);
  return results;
}

bool EventSystem::IsPointerOverGameObject() const {
  return data_.pointerCurrentRaycast.IsValid() && data_.pointerCurrentRaycast.isUi;
}

void EventSystem::Process(const PointerFrame& frame) {
  // The first frame has no earlier position to compare with, so its delta is zero; later, going
  // from x 100 to 130 gives 30.
  data_.delta = started_ ? frame.position - data_.position : glm::vec2(0.0f);
  data_.position = frame.position;
  started_ = true;
  {
    ScratchLease<std::vector<RaycastResult>> hits;
    // An off-screen pointer skips RaycastAll and the clear inside it, so leftovers in the leased
    // list would otherwise count as a hit.
    hits->clear();
    // Off the screen (on a bar of the window) the pointer is over nothing, whatever lies beyond the view.
    if (Screen::Contains(frame.position)) RaycastAll(frame.position, *hits);
    data_.pointerCurrentRaycast = hits->empty() ? RaycastResult{} : hits->front();
  }
  GameObject* current = data_.pointerCurrentRaycast.gameObject.Get();

  if (frame.pressed) Press(current);
  if (frame.released) Release(current);
  UpdateHover(current);
  if (data_.IsPointerMoving() && current)
    ExecuteEvents::ExecuteHierarchy<IPointerMoveHandler>(current, data_, &IPointerMoveHandler::OnPointerMove);
  Drag();
}

void EventSystem::Press(GameObject* current) {
  data_.eligibleForClick = true;
  // The jump to the place of the press, such as a touch landing far from the last one, must not
  // count as movement.
  data_.delta = glm::vec2(0.0f);
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  // A press on new ground first moves the hover there.
  UpdateHover(current);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      current, data_, &IPointerDownHandler::OnPointerDown);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // An object that handles clicks but not presses still becomes pointerPress, and so gets the
  // pointer-up.
  if (!pressed) pressed = clickHandler;
  double now = Time::Now();
  if (pressed && pressed == data_.pointerPress.Get() && now - data_.clickTime < kDoubleClickSeconds)
    ++data_.clickCount;
  else
    data_.clickCount = 1;
  data_.clickTime = now;
  data_.pointerPress = pressed;
  data_.rawPointerPress = current;
  data_.pointerClick = clickHandler;
  // Only noted here; the drag begins in Drag once the pointer has moved far enough.
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
}

void EventSystem::Release(GameObject* current) {
  // Goes to the object that took the press, wherever the pointer is now.
  ExecuteEvents::Execute<IPointerUpHandler>(data_.pointerPress.Get(), data_, &IPointerUpHandler::OnPointerUp);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  GameObject* pressedClick = data_.pointerClick.Get();
  // Compares handlers rather than the objects hit: pressing one child of a button and releasing
  // over another still clicks the button.
  if (pressedClick && pressedClick == clickHandler && data_.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressedClick, data_, &IPointerClickHandler::OnPointerClick);
  // A press that never became a drag gets no end event.
  if (data_.pointerDrag && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data_.pointerDrag.Get(), data_, &IEndDragHandler::OnEndDrag);
  data_.eligibleForClick = false;
  data_.pointerPress.Reset();
  data_.rawPointerPress.Reset();
  data_.pointerClick.Reset();
  data_.pointerDrag.Reset();
  data_.dragging = false;
}

void EventSystem::UpdateHover(GameObject* current) {
  // With nothing under the pointer, pointerEnter can also read null because its object was
  // destroyed; parents left in hovered must still get their exit, so that case goes on.
  if (current == data_.pointerEnter.Get() && (current || data_.hovered.empty())) return;
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = current; o; o = o->Parent()) chain.emplace_back(o);
  // Exit the objects left behind (innermost first), then enter the new ones (outermost first).
  std::vector<Ref<GameObject>> previous = data_.hovered;
  // Walks a copy, because a handler that deactivates this system replaces data_ during the loop.
  for (const Ref<GameObject>& ref : previous)
    if (GameObject* o = ref.Get(); o && !Contains(chain, o))
      ExecuteEvents::Execute<IPointerExitHandler>(o, data_, &IPointerExitHandler::OnPointerExit);
  data_.pointerEnter = current;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (GameObject* o = it->Get(); o && !Contains(previous, o))
      ExecuteEvents::Execute<IPointerEnterHandler>(o, data_, &IPointerEnterHandler::OnPointerEnter);
  data_.hovered = std::move(chain);
}

void EventSystem::Drag() {
  GameObject* dragTarget = data_.pointerDrag.Get();
  if (!dragTarget || !data_.IsPointerMoving()) return;
  if (!data_.dragging) {
    // Measured from the press position, not per frame, so slow movement adds up. With a threshold
    // of 10, an offset of (6, 8) has length 10 and starts the drag. Once dragging, the distance is
    // no longer checked.
    float moved = glm::length(data_.position - data_.pressPosition);
    if (data_.useDragThreshold && moved < float(dragThreshold_)) return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragTarget, data_, &IBeginDragHandler::OnBeginDrag);
    data_.dragging = true;
  }
  // A drag taken by another object than the press ends the press: no click follows.
  if (GameObject* pressed = data_.pointerPress.Get(); pressed && pressed != dragTarget) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data_, &IPointerUpHandler::OnPointerUp);
    data_.eligibleForClick = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
  }
  // Read again because the handlers above may have destroyed the target or reset data_.
  if (GameObject* target = data_.pointerDrag.Get())
    ExecuteEvents::Execute<IDragHandler>(target, data_, &IDragHandler::OnDrag);
}

}  // namespace engine
