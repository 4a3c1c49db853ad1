/*
 * Stores a time scale and announces it to two lists, and enters or leaves the manager's table as
 * the component is activated or deactivated.
 */
#include "kit/time/time_controller.h"

#include "kit/time/time_controller_manager.h"

namespace Tessmor::Brackenkit {

void TimeController::SetTimeScale(float value) {
  _timeScale = value;
  onTimeScaleChanged.Invoke(this, value);
  OnTimeScaleChanged.Invoke(this, value);
}

void TimeController::OnActivated() {
  TimeControllerManager::Register(this);
}

void TimeController::OnDeactivated() {
  TimeControllerManager::Unregister(this);
}

}  // namespace Tessmor::Brackenkit
