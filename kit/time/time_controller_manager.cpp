/*
 * Keeps the registered controllers packed in the first slots of a table allocated at full size,
 * and adds scaled frame time to them on update. The static calls forward to the one instance and
 * do nothing without it. Each controller stores its own slot number, which lets removal find it
 * without a search, so the table and those numbers must change together.
 */
#include "kit/time/time_controller_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "kit/time/time_controller.h"

namespace Tessmor::Brackenkit {

TimeControllerManager::TimeControllerManager() : timeControllers(MAX_TIME_CONTROLLERS, nullptr) {}

TimeControllerManager* TimeControllerManager::Instance() {
  return _instance.Get();
}

void TimeControllerManager::Register(TimeController* controller) {
  if (auto* manager = Instance()) manager->_Register(controller);
}

void TimeControllerManager::Unregister(TimeController* controller) {
  if (auto* manager = Instance()) manager->_Unregister(controller);
}

TimeController* TimeControllerManager::ControllerAt(int32_t slot) const {
  if (slot < 0 || slot >= numTimeControllers) return nullptr;
  return timeControllers[static_cast<size_t>(slot)];
}

void TimeControllerManager::OnCreated() {
  engine::Log::Info("TimeControllerManager active!");
  // This comes after the log line, so a second manager also announces itself, and before the
  // assignment, so it cannot replace the first.
  if (Instance() && Instance() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(&GetGameObject());
}

void TimeControllerManager::OnUpdate() {
  const auto frame = static_cast<int32_t>(engine::Time::FrameCount());
  const float delta = engine::Time::DeltaTime();
  for (int32_t i = 0; i < numTimeControllers; ++i) {
    TimeController* controller = timeControllers[static_cast<size_t>(i)];
    // A controller that sits in two slots is met twice in a frame; the stamp set below lets only
    // the first visit add time.
    if (controller->LastUpdatedFrame >= frame) continue;
    const float d = delta * controller->timeScale();
    controller->SetTime(d + controller->Time());
    controller->SetDeltaTime(d);
    controller->LastUpdatedFrame = frame;
  }
}

void TimeControllerManager::_Register(TimeController* controller) {
  if (numTimeControllers >= MAX_TIME_CONTROLLERS) {
    engine::Log::Error("Can not register time controller, max limit of {0} reached!", MAX_TIME_CONTROLLERS);
    return;
  }
  timeControllers[static_cast<size_t>(numTimeControllers)] = controller;
  controller->SetTimeControllerIndex(numTimeControllers);
  ++numTimeControllers;
}

void TimeControllerManager::_Unregister(TimeController* controller) {
  const int32_t index = controller->TimeControllerIndex();
  // A controller that was never registered still has index 0, so only the pointer comparison keeps
  // it from removing the one in slot 0.
  if (index < 0 || index >= numTimeControllers || timeControllers[static_cast<size_t>(index)] != controller) {
    engine::Log::Error("Cannot unregister time controller, not at expected index!");
    return;
  }
  timeControllers[static_cast<size_t>(index)] = nullptr;
  const int32_t last = numTimeControllers - 1;
  // The last controller fills the gap: with A, B, C in slots 0 to 2, removing A puts C in slot 0
  // and leaves B alone.
  if (index < last) {
    TimeController* moved = timeControllers[static_cast<size_t>(last)];
    timeControllers[static_cast<size_t>(index)] = moved;
    timeControllers[static_cast<size_t>(last)] = nullptr;
    moved->SetTimeControllerIndex(index);
  }
  --numTimeControllers;
}

}  // namespace Tessmor::Brackenkit
