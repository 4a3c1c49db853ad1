#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "kit/ui/callback_list.h"

namespace Tessmor::Brackenkit {

// A clock of its own: a time scale, the scaled time accumulated so far and the scaled delta of the last
// frame. The TimeControllerManager advances every registered controller once per frame; a controller
// is registered while it is active and a manager exists.
class TimeController : public engine::Component {
 public:
  // Raised by every controller whenever its time scale is assigned, with the controller and the value.
  static inline CallbackList<TimeController*, float> OnTimeScaleChanged;
  // Raised by this controller whenever its time scale is assigned, before the class-wide list.
  CallbackList<TimeController*, float> onTimeScaleChanged;

  float timeScale() const { return _timeScale; }
  // Stores the scale and notifies both lists, even when the value is unchanged.
  void SetTimeScale(float value);

  float Time() const { return time; }
  void SetTime(float value) { time = value; }
  float deltaTime() const { return _deltaTime; }
  void SetDeltaTime(float value) { _deltaTime = value; }
  int32_t TimeControllerIndex() const { return timeControllerIndex; }
  void SetTimeControllerIndex(int32_t value) { timeControllerIndex = value; }

  // The frame count at the last advance.
  int32_t LastUpdatedFrame = 0;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  int32_t timeControllerIndex = 0;
  float _timeScale = 1.0f;
  float time = 0.0f;
  float _deltaTime = 0.0f;
};

}  // namespace Tessmor::Brackenkit
