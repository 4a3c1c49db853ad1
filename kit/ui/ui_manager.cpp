/*
 * Plays a sound for each press reported on the elements' process-wide press list and scales a
 * rectangle along a curve in a routine. Creation fetches the sound manager, registers this object
 * as a service and subscribes to presses; destruction undoes the last two.
 */
#include "kit/ui/ui_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/routines.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Brackenkit {

void UiManager::OnCreated() {
  // Fetched just this once, so the sound manager must be registered before this object is created.
  SoundManager* sounds = nullptr;
  ServiceLocator::GetService(sounds);
  soundManager = sounds;
  ServiceLocator::RegisterService<UiManager>(this);
  pressSubscription_ = UiElement::OnPress.Add([this](UiElement*) { PlayPressSound(); });
}

void UiManager::OnDestroyed() {
  ServiceLocator::RemoveService<UiManager>(this);
  // The callback holds a raw pointer to this object and must leave the process-wide list with it.
  UiElement::OnPress.Remove(pressSubscription_);
  pressSubscription_ = 0;
}

void UiManager::PlayPressSound() {
  if (!buttonPressPrefab) return;
  SoundManager* sounds = soundManager.Get();
  if (!sounds) {
    engine::Log::Warning(*this, "No SoundManager is registered: the button press stays silent");
    return;
  }
  SoundController* sound = nullptr;
  if (sounds->GetSound(buttonPressPrefab, sound)) sound->Play();
}

void UiManager::Pop(engine::RectTransform* target) {
  if (!target) {
    engine::Log::Warning(*this, "Nothing to pop: the pop target is missing");
    return;
  }
  engine::Ref<engine::RectTransform> popped = target;
  // The routine has its own copy of the curve, so changing popCurve doesn't alter a running pop.
  engine::StartRoutine(GetGameObject(), [curve = popCurve, popped]() -> engine::Task<void> {
    float t = 0.0f;
    const float max = curve.LastKeyTime();
    // A curve that runs past 1 is followed to its last key, so the pop always ends.
    const float limit = std::max(1.0f, max);
    while (max > t && popped) {
      // Time advances before the curve is read, so the first scale is already one frame in.
      t = std::clamp(t + engine::Time::DeltaTime(), 0.0f, limit);
      popped->SetLocalScale(glm::vec3(curve.Evaluate(t)));
      co_await engine::NextFrame();
    }
  }).Forget();
}

bool UiManager::ValidatePress(UiElement*) {
  return true;
}

}  // namespace Tessmor::Brackenkit
