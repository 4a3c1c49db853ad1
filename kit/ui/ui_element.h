#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/raycast_result.h"
#include "kit/ui/callback_list.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollRect;
struct PointerEventData;
}  // namespace engine

namespace Tessmor::Brackenkit {

class CanvasHelper;
class SoundController;
class SoundManager;
class UiManager;

// The base of every pressable piece of UI. It turns the event system's pointer happenings into a press
// scale animation, callbacks, process-wide callbacks and the observable Click stream. Inside a scroll
// view it hands its drags on to the view, and drops a click that ended a scroll.
class UiElement : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IPointerMoveHandler,
                  public engine::IDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IEndDragHandler {
 public:
  // A click is dropped when the drags handed to a scroll view since the press sum to a squared length
  // above this (screen pixels squared).
  static constexpr float kScrollClickDropSquared = 50.0f;

  // Process-wide callbacks, each taking the element concerned: every accepted click, every press, every
  // drag step, every begin-drag and every end-drag of any element.
  static inline CallbackList<UiElement*> OnClick;
  static inline CallbackList<UiElement*> OnPress;
  static inline CallbackList<UiElement*> Drag;
  static inline CallbackList<UiElement*> BeginDrag;
  static inline CallbackList<UiElement*> EndDrag;

  // Raised on every accepted click, press, release and drag step of this element.
  CallbackList<UiElement*> onClick;
  CallbackList<UiElement*> onPress;
  CallbackList<UiElement*> onRelease;
  CallbackList<UiElement*, const engine::PointerEventData&> onDrag;
  // Raised whenever the selection or the lock flag is set, changed or not.
  CallbackList<UiElement*, bool> onSelectionChanged;
  CallbackList<UiElement*, bool> onLockedChanged;

  // Press and release animate the scale of `scaleTarget` (the element's own rectangle when empty).
  bool scaleOnPress = true;
  engine::Ref<engine::RectTransform> scaleTarget;
  // Played on every accepted click, when set.
  engine::Template<SoundController> clickSoundPrefab;

  // Publishes the element on every accepted click; never completes.
  engine::Observable<UiElement*> Click() const { return click.AsObservable(); }
  // The element's transform as a rect transform (nullptr when it has a plain one), cached.
  engine::RectTransform* RectTransform();
  // The nearest canvas helper among the element and its parents, inactive ones included, cached.
  Tessmor::Brackenkit::CanvasHelper* CanvasHelper();
  // The canvas of that helper.
  engine::Canvas* Canvas();
  // The canvas group on the element's object, cached.
  engine::CanvasGroup* CanvasGroup();

  bool IsSelected() const { return isSelected; }
  // Stores the flag and raises onSelectionChanged.
  void SetIsSelected(bool value);
  bool IsLocked() const { return isLocked; }
  // Stores the flag and raises onLockedChanged. Nothing consults it: a locked element still works.
  void SetIsLocked(bool value);
  virtual void SetSelected(bool value);
  virtual void SetLocked(bool value);

  // Raises onPress, then the process-wide OnPress.
  virtual void Press();
  // Whether the first thing under the event's pointer is one of the element's own graphics.
  bool IsTopUIElement(const engine::PointerEventData& eventData);
  // The nearest active canvas helper among the element and its parents, searched on every call.
  Tessmor::Brackenkit::CanvasHelper* GetCanvasHelper() const;
  // The element's position as a viewport point of `camera` (a default camera when nullptr).
  glm::vec2 GetViewportPoint(engine::Camera* camera = nullptr);
  // The screen rectangle of the element, in pixels.
  engine::Rect GetScreenRect();

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  // While pressed, every pointer move counts as a drag step, in addition to the drag events themselves.
  void OnPointerMove(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) final;

 protected:
  // Fetches the services, finds the scroll view above, gathers the graphics and resets the scroll state.
  void OnActivated() override;
  // Stops the press animation where it is.
  void OnDeactivated() override;

  glm::vec2 pointerDownPosition{0.0f};
  bool isPointerDown = false;
  engine::Ref<engine::RectTransform> rt;
  engine::Ref<Tessmor::Brackenkit::CanvasHelper> canvasHelper;
  bool isSelected = false;
  bool isLocked = false;
  engine::Ref<engine::ScrollRect> _parentScrollRect;
  bool _isScroll = false;
  glm::vec2 _scrollDelta{0.0f};
  glm::vec2 _scrollDeltaAbs{0.0f};
  engine::Ref<UiManager> uiManager;
  bool hasUIManager = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<SoundManager> soundManager;
  engine::Tween _tw;
  std::vector<engine::Ref<engine::Graphic>> _renderers;
  bool _wasDrag = false;
  std::vector<engine::RaycastResult> _raycastResults;

 private:
  engine::Subject<UiElement*> click;
};

}  // namespace Tessmor::Brackenkit
