#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rules/i_visuals.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

// A pooled shop slot: it holds one offered item's visual and shows its price.
class ShopItemSlot : public engine::Component {
 public:
  // Authored: the price panel, its label and where the held visual sits.
  engine::Ref<engine::RectTransform> ui;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Transform> visualsContainer;

  // The held visual, or nullptr.
  IVisuals* Visuals() const { return visuals_.Get(); }
  // Holds `visuals` in the container and shows `cost` on the price panel.
  void Set(IVisuals* visuals, int32_t cost);
  // Lets the held visual go back to its pool and hides the price panel.
  void DetachVisuals();

 private:
  engine::Ref<IVisuals> visuals_;
};

}  // namespace Tessmor::Glimmerfold
