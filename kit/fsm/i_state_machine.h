#pragma once

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

class IState;

// Something that is in one state at a time and can be moved to another.
class IStateMachine {
 public:
  virtual ~IStateMachine() = default;
  // Leaves the current state and enters `state` (none: no state).
  virtual void SetState(IState* state) = 0;
  // Seconds spent in the current state.
  virtual float StateTime() const = 0;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
