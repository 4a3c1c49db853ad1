#pragma once

#include "kit/fsm/state_phase.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

class IStateMachine;

// One state of a state machine. The machine sets StateMachine before it enters the state, and calls
// UpdateState once per frame while the state is current.
class IState {
 public:
  virtual ~IState() = default;
  virtual StatePhase Phase() const = 0;
  virtual void SetPhase(StatePhase phase) = 0;
  virtual IStateMachine* StateMachine() const = 0;
  virtual void SetStateMachine(IStateMachine* stateMachine) = 0;
  virtual void Enter(IStateMachine* stateMachine) = 0;
  virtual void Exit(IStateMachine* stateMachine) = 0;
  virtual void UpdateState(IStateMachine* stateMachine) = 0;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
