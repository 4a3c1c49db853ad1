/*
 * Gathers a machine's states from its child objects, moves between them and counts the time spent
 * in the current one. Activation and SetState both go through Initialize, which does its work
 * once. UpdateStateMachine then drives whichever state is current.
 */
#include "kit/fsm/state_machine_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/world/component_registry.h"
#include "kit/fsm/state_machine_manager.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {
namespace {

engine::GameObject* ObjectOf(IState* state) {
  auto* component = dynamic_cast<engine::Component*>(state);
  return component ? &component->GetGameObject() : nullptr;
}

}  // namespace

void StateMachineController::Initialize() {
  if (_isInitialized) return;
  // Set before the autostart below, because SetState calls Initialize again and must find it done.
  _isInitialized = true;
  if (!states.empty()) return;
  for (engine::GameObject* child : std::vector<engine::GameObject*>(GetGameObject().Children())) {
    IState* state = child->GetComponent<IState>();
    if (!state) continue;
    states.emplace_back(state);
    child->SetActive(false);
  }
  if (autostart && !currentState && !states.empty()) SetState(states.front().Get());
}

void StateMachineController::SetState(IState* state) {
  // Initialising here may enter the first state by autostart; it is left again at once below.
  Initialize();
  if (IState* previous = currentState.Get()) {
    previous->Exit(this);
    if (engine::GameObject* object = ObjectOf(previous)) object->SetActive(false);
  }
  currentState = state;
  stateTime_ = 0.0f;
  if (!state) return;
  if (engine::GameObject* object = ObjectOf(state)) object->SetActive(true);
  state->SetStateMachine(this);
  state->Enter(this);
}

void StateMachineController::UpdateStateMachine() {
  IState* state = currentState.Get();
  if (!state) return;
  stateTime_ += engine::Time::DeltaTime();
  state->UpdateState(this);
}

void StateMachineController::OnActivated() {
  engine::ComponentRegistry<StateMachineController>::Join(this);
  // The machine has joined the registry by now, so a manager initialised here gathers it; Track
  // then ignores the repeat from OnEnabled.
  StateMachineManager::Instance();
  Initialize();
  OnEnabled.Invoke(this);
}

void StateMachineController::OnDeactivated() {
  engine::ComponentRegistry<StateMachineController>::Leave(this);
  // Disabling just the component leaves the object active and keeps the state; an object inactive
  // in the hierarchy exits it.
  if (!GetGameObject().ActiveInHierarchy()) SetState(nullptr);
  OnDisabled.Invoke(this);
}

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
