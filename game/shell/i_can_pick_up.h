#pragma once

#include "engine/ui/event_handlers.h"

namespace Tessmor::Glimmerfold {

// The pointer contract of every pickable item visual: begin-drag, drag, end-drag and click. The
// GameEvents streams carry it.
class ICanPickUp : public virtual engine::IBeginDragHandler,
                   public virtual engine::IDragHandler,
                   public virtual engine::IEndDragHandler,
                   public virtual engine::IPointerClickHandler {
 public:
  ~ICanPickUp() override = default;
};

}  // namespace Tessmor::Glimmerfold
