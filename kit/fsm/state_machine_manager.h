#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/collections/register.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {

class StateMachineController;

// Updates every enabled state machine once per frame, after the default order. Made on demand by the
// first state machine that is activated; a second manager removes itself.
class StateMachineManager : public engine::Component {
 public:
  static constexpr int32_t kCapacity = 10000;

  // The manager: the stored one, else one found in the loaded scenes, else a new one on a new
  // "StateMachineManager" object.
  static StateMachineManager* Instance();

  StateMachineManager() = default;
  ~StateMachineManager() override;

  int ExecutionOrder() const override { return 100; }

  // The machines it updates; a full register refuses more.
  Register<engine::Ref<StateMachineController>> stateMachines{kCapacity};

 protected:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnUpdate() override;

 private:
  void Initialize();
  void Unsubscribe();
  // Adds a machine it does not hold yet.
  void Track(StateMachineController* machine);

  static inline engine::Ref<StateMachineManager> _instance;
  bool _isInitialized = false;
  int enabledId_ = 0;
  int disabledId_ = 0;
  // The machines of the current frame's walk, reused from frame to frame.
  std::vector<engine::Ref<StateMachineController>> walk_;
};

}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
