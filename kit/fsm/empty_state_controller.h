#pragma once

#include "kit/fsm/state_controller_base.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

// An idle state: entering, leaving and updating it do nothing.
class EmptyStateController : public StateControllerBase {
 public:
  void Enter(IStateMachine*) override {}
  void Exit(IStateMachine*) override {}
  void UpdateState(IStateMachine*) override {}
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
