#pragma once

#include "engine/core/ref.h"
#include "kit/fsm/i_state.h"
#include "kit/fsm/i_state_machine.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

// A state as a plain object, for machines whose states are filled in by code. It does nothing on its
// own; derived states override what they need.
class StateBase : public IState {
 public:
  StatePhase Phase() const override { return phase_; }
  void SetPhase(StatePhase phase) override { phase_ = phase; }
  IStateMachine* StateMachine() const override { return stateMachine_.Get(); }
  void SetStateMachine(IStateMachine* stateMachine) override { stateMachine_ = stateMachine; }
  void Enter(IStateMachine*) override {}
  void Exit(IStateMachine*) override {}
  void UpdateState(IStateMachine*) override {}

 private:
  StatePhase phase_ = StatePhase::None;
  engine::Ref<IStateMachine> stateMachine_;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
