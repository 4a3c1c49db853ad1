#pragma once

#include "kit/fsm/state_controller_base.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

// A state component that hands everything to a state object it holds (State()), so that a plain state
// can sit in a scene.
class StateController : public StateControllerBase {
 public:
  IStateMachine* StateMachine() const override {
    IState* state = State();
    return state ? state->StateMachine() : nullptr;
  }
  void SetStateMachine(IStateMachine* stateMachine) override {
    if (IState* state = State()) state->SetStateMachine(stateMachine);
  }
  void Enter(IStateMachine* stateMachine) override {
    if (IState* state = State()) state->Enter(stateMachine);
  }
  void Exit(IStateMachine* stateMachine) override {
    if (IState* state = State()) state->Exit(stateMachine);
  }
  void UpdateState(IStateMachine* stateMachine) override {
    if (IState* state = State()) state->UpdateState(stateMachine);
  }

 protected:
  // The state that does the work.
  virtual IState* State() const = 0;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
