/*
 * Plays one sound object and retires it when the sound ends. Activation looks up the SoundManager,
 * which does the actual playing, while the AudioSource on the same object is watched after
 * updates. Once that source is silent, Stop applies stopAction: destroy, disable or leave alone.
 */
#include "kit/audio/sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_item.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Brackenkit {

// Looked up on first use and then kept; null when the object has no AudioSource, which callers
// check for.
engine::AudioSource* SoundController::Source() {
  if (!source) source = GetGameObject().GetComponent<engine::AudioSource>();
  return source.Get();
}

void SoundController::OnActivated() {
  SoundManager* manager = nullptr;
  ServiceLocator::GetService(manager);
  // Refreshed on each activation, even without playOnEnable, because a later Play relies on it.
  soundManager = manager;
  if (!playOnEnable) return;
  if (fadeIn) {
    if (manager) {
      manager->PlaySound(*this, true, 1.0f);
    } else {
      engine::Log::Warning(*this, "No SoundManager is registered: {0} stays silent", GetGameObject().Name());
    }
  } else {
    Play();
  }
}

void SoundController::Play() {
  const float pitch = useRandomPitch ? engine::Random::Range(randomPitch.x, randomPitch.y) : 1.0f;
  if (SoundManager* manager = soundManager.Get()) {
    manager->PlaySound(*this, false, pitch);
  } else {
    engine::Log::Warning(*this, "No SoundManager is registered: {0} stays silent", GetGameObject().Name());
  }
  startTime = engine::Time::Now();
}

void SoundController::Stop() {
  if (engine::AudioSource* audio = Source()) audio->Stop();
  switch (stopAction) {
    case StopActions::Destroy:
      engine::Destroy(&GetGameObject());
      break;
    case StopActions::Disable:
      // A pooled object goes back through its PoolItem; one without is just deactivated.
      if (auto* item = GetGameObject().GetComponent<PoolItem>()) {
        item->Release();
      } else {
        GetGameObject().SetActive(false);
      }
      break;
    case StopActions::None:
      break;
  }
}

void SoundController::SetVolumeTween(engine::Tween tween) {
  // The old fade ends first, so two never drive the volume together.
  volumeTween_.Kill();
  volumeTween_ = std::move(tween);
}

void SoundController::KillVolumeTween() {
  volumeTween_.Kill();
  volumeTween_ = {};
}

// A sound that goes away (deactivated, pooled, recycled) takes no earlier fade with it into its next use.
void SoundController::OnDeactivated() {
  KillVolumeTween();
}

void SoundController::OnAfterUpdate() {
  if (stopAction == StopActions::None) return;
  engine::AudioSource* audio = Source();
  // A missing source counts as finished, so such an object is retired too.
  if (!audio || !audio->IsPlaying()) Stop();
}

}  // namespace Tessmor::Brackenkit
