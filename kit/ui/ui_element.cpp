#include "kit/ui/ui_element.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world/camera.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/ui_manager.h"

namespace Tessmor::Brackenkit {

namespace {

constexpr float kPressedScale = 0.9f;
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.2f;

}  // namespace

engine::RectTransform* UiElement::RectTransform() {
  // Looked up again on each call for as long as the reference is empty.
  if (!rt) rt = GetRectTransform();
  return rt.Get();
}

Tessmor::Brackenkit::CanvasHelper* UiElement::CanvasHelper() {
  if (!canvasHelper)
    canvasHelper = GetGameObject().GetComponentInParent<Tessmor::Brackenkit::CanvasHelper>(true);
  return canvasHelper.Get();
}

engine::Canvas* UiElement::Canvas() {
  Tessmor::Brackenkit::CanvasHelper* helper = CanvasHelper();
  return helper ? helper->Canvas() : nullptr;
}

engine::CanvasGroup* UiElement::CanvasGroup() {
  if (!canvasGroup) canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
  return canvasGroup.Get();
}

void UiElement::SetIsSelected(bool value) {
  // Stored before the callback is raised, so listeners that read IsSelected() see the new value.
  isSelected = value;
  onSelectionChanged.Invoke(this, value);
}

void UiElement::SetIsLocked(bool value) {
  isLocked = value;
  onLockedChanged.Invoke(this, value);
}

void UiElement::SetSelected(bool value) {
  SetIsSelected(value);
}

void UiElement::SetLocked(bool value) {
  SetIsLocked(value);
}

void UiElement::Press() {
  onPress.Invoke(this);
  OnPress.Invoke(this);
}

// Casts a ray through all UI under the pointer and compares the first hit with the graphics
// gathered at activation; a graphic added later is not recognised until the next activation.
// Without an event system or a hit the answer is false.
bool UiElement::IsTopUIElement(const engine::PointerEventData& eventData) {
  _raycastResults.clear();
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return false;
  events->RaycastAll(eventData, _raycastResults);
  if (_raycastResults.empty()) return false;
  const engine::GameObject* top = _raycastResults.front().gameObject.Get();
  for (const auto& renderer : _renderers)
    if (renderer && &renderer->GetGameObject() == top) return true;
  return false;
}

Tessmor::Brackenkit::CanvasHelper* UiElement::GetCanvasHelper() const {
  return GetGameObject().GetComponentInParent<Tessmor::Brackenkit::CanvasHelper>(false);
}

glm::vec2 UiElement::GetViewportPoint(engine::Camera* camera) {
  engine::Canvas* canvas = Canvas();
  glm::vec3 position = GetTransform().Position();
  engine::Camera* worldCamera = canvas ? canvas->WorldCamera() : nullptr;
  // Without a world camera the position is taken as screen pixels, so it is converted from screen
  // space, not world space. With no camera to be had at all, the result is (0, 0).
  if (!worldCamera) {
    engine::Camera* viewer = camera ? camera : engine::Camera::Main();
    if (!viewer) return glm::vec2(0.0f);
    return glm::vec2(viewer->ScreenToViewportPoint(position));
  }
  engine::Camera* viewer = camera ? camera : worldCamera;
  return glm::vec2(viewer->WorldToViewportPoint(position));
}

engine::Rect UiElement::GetScreenRect() {
  Tessmor::Brackenkit::CanvasHelper* helper = CanvasHelper();
  engine::RectTransform* own = RectTransform();
  if (!helper || !own) return {};
  return helper->GetScreenRect(*own);
}

void UiElement::OnPointerDown(const engine::PointerEventData& eventData) {
  isPointerDown = true;
  _isScroll = false;
  pointerDownPosition = eventData.position;
  _scrollDelta = glm::vec2(0.0f);
  _scrollDeltaAbs = glm::vec2(0.0f);
  if (scaleOnPress) {
    if (_tw.IsActive()) _tw.Kill();
    if (scaleTarget) _tw = engine::DOScale(*scaleTarget, glm::vec3(kPressedScale), kPressSeconds);
  }
  Press();
}

void UiElement::OnPointerUp(const engine::PointerEventData&) {
  if (scaleOnPress) {
    if (_tw.IsActive()) _tw.Kill();
    if (scaleTarget) _tw = engine::DOScale(*scaleTarget, glm::vec3(1.0f), kReleaseSeconds);
  }
  // Cleared before the callback, so later pointer moves no longer count as drag steps.
  isPointerDown = false;
  onRelease.Invoke(this);
}

void UiElement::OnPointerClick(const engine::PointerEventData&) {
  // The sum is signed: steps adding up to (6, 4) give 36 + 16 = 52 and drop the click, (5, 5)
  // gives exactly 50 and keeps it, and 20 right then 20 left cancel out and keep it too.
  if (_isScroll && glm::dot(_scrollDelta, _scrollDelta) > kScrollClickDropSquared) return;
  onClick.Invoke(this);
  OnClick.Invoke(this);
  click.OnNext(this);
  if (clickSoundPrefab) {
    if (SoundManager* sounds = soundManager.Get()) {
      sounds->GetAndPlay(clickSoundPrefab);
    } else {
      engine::Log::Warning(*this, "No SoundManager is registered: the click sound of {0} stays silent",
                           GetGameObject().Name());
    }
  }
}

void UiElement::OnDrag(const engine::PointerEventData& eventData) {
  onDrag.Invoke(this, eventData);
  Drag.Invoke(this);
  if (engine::ScrollRect* scroll = _parentScrollRect.Get()) {
    scroll->OnDrag(eventData);
    _isScroll = true;
    _scrollDelta += eventData.delta;
    _scrollDeltaAbs += glm::abs(eventData.delta);
  }
}

void UiElement::OnPointerMove(const engine::PointerEventData& eventData) {
  // A move while pressed is a drag step of its own, beside the drag events of a drag under way.
  if (!isPointerDown) return;
  OnDrag(eventData);
}

void UiElement::OnBeginDrag(const engine::PointerEventData& eventData) {
  BeginDrag.Invoke(this);
  if (engine::ScrollRect* scroll = _parentScrollRect.Get()) scroll->OnBeginDrag(eventData);
  _wasDrag = true;
}

void UiElement::OnEndDrag(const engine::PointerEventData& eventData) {
  EndDrag.Invoke(this);
  if (engine::ScrollRect* scroll = _parentScrollRect.Get()) scroll->OnEndDrag(eventData);
}

void UiElement::OnActivated() {
  UiManager* manager = nullptr;
  hasUIManager = ServiceLocator::GetService(manager) && manager;
  uiManager = manager;
  SoundManager* sounds = nullptr;
  ServiceLocator::GetService(sounds);
  soundManager = sounds;
  _parentScrollRect = GetGameObject().GetComponentInParent<engine::ScrollRect>();
  _renderers.clear();
  for (engine::Graphic* graphic : GetGameObject().GetComponentsInChildren<engine::Graphic>(false))
    _renderers.emplace_back(graphic);
  _isScroll = false;
  _scrollDelta = glm::vec2(0.0f);
  _scrollDeltaAbs = glm::vec2(0.0f);
  if (!scaleTarget) scaleTarget = RectTransform();
}

void UiElement::OnDeactivated() {
  if (_tw.IsActive()) _tw.Kill();
}

}  // namespace Tessmor::Brackenkit
