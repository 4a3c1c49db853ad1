#pragma once

namespace engine {

struct PointerEventData;

// The pointer events a component can take. The event system gives each event to the first object on
// the hit's chain of parents that has a handler for it, and to every enabled handler on that object.

// The base of every event handler.
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

// The pointer went down over the object.
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// The pointer that went down over the object came up (anywhere).
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// The pointer went down and came up over the same object (also after a drag of that object).
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// The pointer moved over the object.
class IPointerMoveHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerMove(const PointerEventData& eventData) = 0;
};

// The pointer came over the object (or one of its children).
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

// The pointer left the object and its children.
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

// A press on the object moved past the drag threshold: a drag begins.
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// The dragged pointer moved.
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// The drag ended with the pointer coming up.
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
