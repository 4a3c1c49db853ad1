#pragma once

#include "engine/core/component.h"
#include "engine/world/trigger_handler.h"
#include "kit/ui/callback_list.h"

namespace Tessmor::Brackenkit {

// Announces the 3D trigger contacts of its object as they begin, with itself and the other collider.
class TriggerController : public engine::Component, public engine::ITriggerHandler {
 public:
  CallbackList<TriggerController*, engine::Collider*> onTriggerEnter;

  void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(this, &other); }
};

}  // namespace Tessmor::Brackenkit
