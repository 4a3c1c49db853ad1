#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "engine/world/outline_profile.h"
#include "game/rules/i_visuals.h"
#include "game/shell/i_can_pick_up.h"

namespace engine {
class Outline;
}

namespace Tessmor::Glimmerfold {

class GameEvents;

// The base of every pickable item visual (runes, jokers, hand upgrades): it forwards its pointer
// happenings to GameEvents, knows the model object it shows and lifts itself with an outline while
// highlighted.
class PickUpItem : public engine::Component, public ICanPickUp, public IVisuals {
 public:
  // The highlight's lift: scale and local position of the highlight transform, and their tween times.
  static constexpr float kHighlightScale = 1.1f;
  static constexpr float kHighlightLift = 0.1f;
  static constexpr float kScaleSeconds = 0.3f;
  static constexpr float kMoveSeconds = 0.2f;

  // Authored: the part that the highlight scales and lifts, the outline and its two looks.
  engine::Ref<engine::Transform> highlightTransform;
  engine::Ref<engine::Outline> outline;
  engine::OutlineProfile defaultProfile;
  engine::OutlineProfile highlightedProfile;

  IWithVisuals* Owner() const override { return owner_.get(); }
  engine::Transform& Transform() const override { return GetTransform(); }
  bool Highlight() const override { return highlight_; }
  void SetHighlight(bool value) override;
  IVisuals* SetOwner(std::shared_ptr<IWithVisuals> owner) override;
  // Forgets the owner, then deactivates the item so that its pool takes it back. Clearing an item that
  // is already inactive and unowned changes nothing.
  void Clear() override;
  // Forgets the owner; the item stays where it is.
  void Detach() override;

  void OnBeginDrag(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnEndDrag(const engine::PointerEventData& eventData) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

  // Fetched when the item is activated.
  engine::Ref<GameEvents> gameEvents;
  // Made anew each time the item is activated.
  engine::DisposableBag disposables;

 private:
  bool highlight_ = false;
  std::shared_ptr<IWithVisuals> owner_;
  engine::Tween scaleTween_;
  engine::Tween moveTween_;
};

}  // namespace Tessmor::Glimmerfold
