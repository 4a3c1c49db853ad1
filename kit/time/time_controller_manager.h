#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tessmor::Brackenkit {

class TimeController;

// Advances every registered time controller once per frame, before the components of the default
// order. One manager per process; it survives scene loads, and a second one removes itself.
class TimeControllerManager : public engine::Component {
 public:
  static constexpr int32_t MAX_TIME_CONTROLLERS = 10000;

  TimeControllerManager();

  int ExecutionOrder() const override { return -100; }

  // Registers with the manager; nothing happens while there is none (none is made on demand).
  static void Register(TimeController* controller);
  static void Unregister(TimeController* controller);

  // The controller in a slot (nullptr outside the registered ones), and how many are registered.
  TimeController* ControllerAt(int32_t slot) const;
  int32_t NumTimeControllers() const { return numTimeControllers; }

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  static TimeControllerManager* Instance();
  void _Register(TimeController* controller);
  void _Unregister(TimeController* controller);

  static inline engine::Ref<TimeControllerManager> _instance;
  std::vector<TimeController*> timeControllers;
  int32_t numTimeControllers = 0;
};

}  // namespace Tessmor::Brackenkit
