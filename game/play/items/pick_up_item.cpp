/*
 * Keeps the model object that a visual shows, passes pointer events to GameEvents with the item as
 * argument, and tweens a transform for the highlight. Activation looks up GameEvents, and
 * deactivation drops the owner and the highlight, so an item reused from a pool starts unbound.
 */
#include "game/play/items/pick_up_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/world/outline.h"
#include "game/shell/game_events.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

void PickUpItem::SetHighlight(bool value) {
  highlight_ = value;
  if (engine::Outline* effect = outline.Get()) effect->LoadProfile(value ? highlightedProfile : defaultProfile);
  // Both old tweens stop before new ones start, or two would write the same scale or position.
  scaleTween_.Kill();
  moveTween_.Kill();
  engine::Transform* target = highlightTransform.Get();
  if (!target) return;
  if (value) {
    scaleTween_ = engine::DOScale(*target, kHighlightScale, kScaleSeconds).SetEase(engine::Ease::OutBounce);
    // The target is an absolute local position, so repeated highlights don't add up. Switching off
    // returns to zero, so the transform has to rest at its parent's origin.
    moveTween_ = engine::DOLocalMove(*target, {0.0f, kHighlightLift, 0.0f}, kMoveSeconds)
                     .SetEase(engine::Ease::OutBounce);
  } else {
    scaleTween_ = engine::DOScale(*target, 1.0f, kScaleSeconds).SetEase(engine::Ease::OutCubic);
    moveTween_ = engine::DOLocalMove(*target, {0.0f, 0.0f, 0.0f}, kMoveSeconds).SetEase(engine::Ease::OutCubic);
  }
}

IVisuals* PickUpItem::SetOwner(std::shared_ptr<IWithVisuals> owner) {
  owner_ = std::move(owner);
  return this;
}

void PickUpItem::Clear() {
  owner_.reset();
  // Deactivating leads to OnDeactivated, which also ends the highlight; the test keeps a repeated
  // Clear from deactivating twice.
  if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

void PickUpItem::Detach() {
  owner_.reset();
}

void PickUpItem::OnBeginDrag(const engine::PointerEventData&) {
  // Without GameEvents the pointer event is dropped, here and in the three handlers below.
  if (GameEvents* events = gameEvents.Get()) events->PublishBeginDrag(this);
}

void PickUpItem::OnDrag(const engine::PointerEventData&) {
  if (GameEvents* events = gameEvents.Get()) events->PublishDrag(this);
}

void PickUpItem::OnEndDrag(const engine::PointerEventData&) {
  if (GameEvents* events = gameEvents.Get()) events->PublishEndDrag(this);
}

void PickUpItem::OnPointerClick(const engine::PointerEventData&) {
  if (GameEvents* events = gameEvents.Get()) events->PublishClick(this);
}

void PickUpItem::OnActivated() {
  GameEvents* events = nullptr;
  Brackenkit::ServiceLocator::GetService(events);
  gameEvents = events;
  disposables.Clear();
}

void PickUpItem::OnDeactivated() {
  owner_.reset();
  SetHighlight(false);
}

}  // namespace Tessmor::Glimmerfold
