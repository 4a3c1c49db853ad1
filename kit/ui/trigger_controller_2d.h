#pragma once

#include "engine/core/component.h"
#include "engine/world/trigger_handler.h"
#include "kit/ui/callback_list.h"

namespace Tessmor::Brackenkit {

// Announces the 2D trigger contacts of its object as they begin, with the other collider only.
class TriggerController2D : public engine::Component, public engine::ITriggerHandler2D {
 public:
  CallbackList<engine::Collider2D*> onTriggerEnter;

  void OnTriggerEnter2D(engine::Collider2D& other) override { onTriggerEnter.Invoke(&other); }
};

}  // namespace Tessmor::Brackenkit
