#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/fsm/i_state.h"
#include "kit/fsm/i_state_machine.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

// A state as a scene component, usually on a child object of its state machine: the machine activates
// the object while the state is current and deactivates it otherwise.
class StateControllerBase : public engine::Component, public IState {
 public:
  StatePhase Phase() const override { return phase_; }
  void SetPhase(StatePhase phase) override { phase_ = phase; }
  IStateMachine* StateMachine() const override { return stateMachine_.Get(); }
  void SetStateMachine(IStateMachine* stateMachine) override { stateMachine_ = stateMachine; }

  // Asks the nearest state machine on its object or an ancestor to enter this state; nothing when
  // there is none.
  void TryEnter();

 private:
  StatePhase phase_ = StatePhase::None;
  engine::Ref<IStateMachine> stateMachine_;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
