#include "kit/fsm/state_machine_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/world/component_registry.h"
#include "kit/fsm/state_machine_controller.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

StateMachineManager* StateMachineManager::Instance() {
  if (!_instance) {
    StateMachineManager* manager = engine::FindFirstObjectByType<StateMachineManager>();
    if (!manager)
      manager = engine::GameObject::Create("StateMachineManager")->AddComponent<StateMachineManager>();
    _instance = manager;
  }
  StateMachineManager* manager = _instance.Get();
  manager->Initialize();
  return manager;
}

void StateMachineManager::Initialize() {
  if (_isInitialized) return;
  if (_instance && _instance != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance = this;
  enabledId_ =
      StateMachineController::OnEnabled.Add([this](StateMachineController* machine) { Track(machine); });
  disabledId_ = StateMachineController::OnDisabled.Add(
      [this](StateMachineController* machine) { stateMachines.Remove(machine); });
  // Machines that were activated while the manager was away (it was deactivated and is back).
  if (auto* registry = engine::ComponentRegistry<StateMachineController>::Find())
    for (StateMachineController* machine : registry->Items()) Track(machine);
  _isInitialized = true;
}

void StateMachineManager::Track(StateMachineController* machine) {
  std::span<const engine::Ref<StateMachineController>> known = stateMachines.AsSpan();
  if (std::find(known.begin(), known.end(), machine) == known.end()) stateMachines.Add(machine);
}

void StateMachineManager::OnCreated() {
  Initialize();
}

void StateMachineManager::OnActivated() {
  Initialize();
}

StateMachineManager::~StateMachineManager() {
  // A manager initialised while inactive (through Instance) is never deactivated again.
  Unsubscribe();
}

void StateMachineManager::Unsubscribe() {
  StateMachineController::OnEnabled.Remove(enabledId_);
  StateMachineController::OnDisabled.Remove(disabledId_);
  enabledId_ = disabledId_ = 0;
}

void StateMachineManager::OnDeactivated() {
  if (!_isInitialized) return;
  Unsubscribe();
  // Machines deactivated while it is away are not heard of, so it forgets them all and gathers the
  // active ones again when it is activated again.
  stateMachines.Clear();
  _isInitialized = false;
}

void StateMachineManager::OnUpdate() {
  std::span<const engine::Ref<StateMachineController>> filled = stateMachines.AsSpan();
  walk_.assign(filled.begin(), filled.end());
  for (const auto& ref : walk_) {
    StateMachineController* machine = ref.Get();
    if (!machine || !machine->IsActiveAndEnabled()) continue;
    machine->UpdateStateMachine();
  }
}

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
