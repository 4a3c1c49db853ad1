/*
 * Lets a state switch its own machine over to itself, searching upwards from its object.
 */
#include "kit/fsm/state_controller_base.h"

#include "engine/core/game_object.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

void StateControllerBase::TryEnter() {
  if (auto* machine = GetGameObject().GetComponentInParent<IStateMachine>(true)) machine->SetState(this);
}

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
