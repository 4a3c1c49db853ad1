#pragma once

#include "engine/core/ref.h"
#include "game/play/items/pick_up_item.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

// The visual of a hand upgrade on offer: the hand's icon and its name.
class HandUpgradeRuneVisuals : public PickUpItem {
 public:
  engine::Ref<engine::Image> symbol;
  engine::Ref<engine::Text> label;

  IVisuals* SetOwner(std::shared_ptr<IWithVisuals> owner) override;
};

}  // namespace Tessmor::Glimmerfold
