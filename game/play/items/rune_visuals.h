#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "game/play/items/pick_up_item.h"

namespace engine {
class BoxCollider;
class Image;
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class Rune;

// The visual of a rune: its symbol and rank icons on a tile, a level label above level 0, and a gentle
// wobble that swings wider while the rune is highlighted.
class RuneVisuals : public PickUpItem {
 public:
  // Authored parts.
  engine::Ref<engine::Transform> autoRotation;
  engine::Ref<engine::MeshRenderer> renderer;
  engine::Ref<engine::BoxCollider> meshCollider;
  std::vector<engine::Ref<engine::Image>> symbolImages;
  std::vector<engine::Ref<engine::Image>> rankImages;
  engine::Ref<engine::RectTransform> levelTextContainer;
  engine::Ref<engine::Text> levelText;
  // The wobble: amplitude in degrees and angular speed in radians per second.
  float autoRotationAmount = 4.0f;
  float autoRotationSpeed = 1.5f;

  // The shown rune, or nullptr.
  const std::shared_ptr<Glimmerfold::Rune>& Rune() const { return rune_; }
  // Shows `rune`; with nullptr the visual leaves its parent and deactivates.
  void Set(std::shared_ptr<Glimmerfold::Rune> rune);
  IVisuals* SetOwner(std::shared_ptr<IWithVisuals> owner) override;
  // The wobble's phase offset, drawn when the visual is activated.
  float RandomAutoRotationOffset() const { return randomAutoRotationOffset_; }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnUpdate() override;

 private:
  engine::Disposable runeDisposables_;
  std::shared_ptr<Glimmerfold::Rune> rune_;
  float randomAutoRotationOffset_ = 0.0f;
  // The vertical swing angle, which settles back to 0 once the highlight ends.
  float swingY_ = 0.0f;
};

}  // namespace Tessmor::Glimmerfold
