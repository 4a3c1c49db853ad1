#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "kit/audio/sound_type.h"
#include "kit/audio/stop_actions.h"

namespace engine {
class AudioSource;
}

namespace Tessmor::Brackenkit {

class SoundManager;

// The component on every sound template: one audio source with its volume, pitch rule and what to do
// once it stops. Plays go through the registered SoundManager, which applies the switches.
class SoundController : public engine::Component {
 public:
  // Play whenever the object is activated.
  bool playOnEnable = false;
  // With playOnEnable: play through the fade path.
  bool fadeIn = false;
  // Volume the source is set or faded to, 0 … 1.
  float volume = 1.0f;
  SoundType soundType = SoundType::SFX;
  // Draw the pitch at random on each Play, from randomPitch (min, max), both included.
  bool useRandomPitch = false;
  glm::vec2 randomPitch{0.0f, 0.0f};
  StopActions stopAction = StopActions::None;

  // The audio source of its own object, fetched again if it was destroyed; nullptr when it has none.
  engine::AudioSource* Source();

  // Plays through the SoundManager with pitch 1 or a random one. Without a SoundManager it does nothing
  // and logs a warning.
  void Play();
  // Stops the source, then carries out the stop action.
  void Stop();

  // Time of the latest Play.
  double StartTime() const { return startTime; }

  // Replaces whatever volume fade runs on this sound (a fade in or out), so that an earlier fade can no
  // longer change or switch off a sound that was played again or handed out anew.
  void SetVolumeTween(engine::Tween tween);
  void KillVolumeTween();

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnAfterUpdate() override;

 private:
  engine::Ref<engine::AudioSource> source;
  double startTime = 0.0;
  engine::Ref<SoundManager> soundManager;
  engine::Tween volumeTween_;
};

}  // namespace Tessmor::Brackenkit
