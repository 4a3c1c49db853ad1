#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/fsm/i_state.h"
#include "kit/fsm/i_state_machine.h"
#include "kit/ui/callback_list.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

// A state machine component. Its states are the first state component of each direct child (unless
// code filled `states` before), whose objects are inactive except the current state's. The
// StateMachineManager updates every enabled machine once per frame, after the default order.
class StateMachineController : public engine::Component, public IStateMachine {
 public:
  // Raised whenever any state machine is activated or deactivated.
  static inline CallbackList<StateMachineController*> OnEnabled;
  static inline CallbackList<StateMachineController*> OnDisabled;

  // Enter the first state when the machine first initialises without a state.
  bool autostart = true;
  engine::Ref<IState> currentState;
  std::vector<engine::Ref<IState>> states;

  int ExecutionOrder() const override { return 100; }

  // Exits the current state (deactivating its object when it is a component), then enters `state`
  // (activating its object). Setting the current state again exits and re-enters it.
  void SetState(IState* state) override;
  float StateTime() const override { return stateTime_; }
  // Counts the state's time by the frame delta and updates the current state; nothing without one.
  void UpdateStateMachine();

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // Once: gathers the states and, with autostart, enters the first one.
  void Initialize();

  bool _isInitialized = false;
  float stateTime_ = 0.0f;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
