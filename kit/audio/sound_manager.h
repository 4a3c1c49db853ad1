#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/reactive_property.h"
#include "kit/audio/sound_controller.h"

namespace engine {
class AudioClip;
}

namespace Tessmor::Brackenkit {

class PoolManager;

// The audio service: a music switch and a sound-effect switch, pooled copies of sound templates, repeat
// suppression of one clip within 0.05 s, and a 1 s cross-fade between music tracks. It registers itself
// in the ServiceLocator when created.
class SoundManager : public engine::Component {
 public:
  // The latest sound-effect play of a clip.
  struct SoundInfo {
    engine::Ref<engine::AudioClip> clip;
    engine::Ref<SoundController> source;
    double playTime = 0.0;
  };

  // Plays within this long of an earlier play of the same clip are dropped.
  static constexpr double kRepeatWindow = 0.05;
  // Length of every music and fade-path volume fade.
  static constexpr float kFadeSeconds = 1.0f;

  engine::ReadOnlyReactiveProperty<bool> MusicEnabled() const { return musicEnabled.ReadOnly(); }
  engine::ReadOnlyReactiveProperty<bool> SFXEnabled() const { return sfxEnabled.ReadOnly(); }
  Tessmor::Brackenkit::PoolManager* PoolManager() const { return poolManager.Get(); }
  // Set before the manager is created to use a pool of one's own.
  void SetPoolManager(Tessmor::Brackenkit::PoolManager* pool);

  // Plays the controller itself (not a copy), behind the switches and the repeat suppression. Music goes
  // to PlayMusic; `fade` fades an effect's volume in instead of starting it.
  void PlaySound(SoundController& sound, bool fade = false, float pitch = 1.0f);
  // Makes `sound` the music track, fading it in from 0 to `volume` and the previous track out. False
  // only when music is switched off.
  bool PlayMusic(SoundController& sound, float volume = 1.0f);
  // Fades the track to 0 over 1 s, then deactivates it, unless it is played again or handed out anew
  // meanwhile. Nothing for a null track.
  void StopMusic(SoundController* music);
  // Plays the last track started as music again, if any.
  void PlayLastMusic();

  // A pooled copy of the template, activated when `enable`; nullptr when it has no SoundController.
  SoundController* GetSound(engine::Template<SoundController> prefab, bool enable = false);
  // An activated pooled copy; false (and nullptr) for a missing template or a copy without a
  // SoundController, which goes straight back to its pool.
  bool GetSound(engine::Template<SoundController> prefab, SoundController*& sound);
  // A copy of the template, played; false when there was none to play.
  bool GetAndPlay(engine::Template<SoundController> sound);
  // A copy of the template moved to the world `position` and played; false when there was none.
  bool PlaySound(engine::Template<SoundController> sound, glm::vec3 position);

  // Stops every active music controller of the loaded scenes.
  void StopMusic();
  // Stops every active sound-effect controller of the loaded scenes.
  void StopSfx();
  // Sets the music switch; switching off stops all music, switching on starts nothing.
  void SetMusicEnabled(bool value);
  // Sets the sound-effect switch; switching off stops all effects.
  void SetSfxEnabled(bool value);

  // The music track currently playing or last started, and the last track started as music.
  SoundController* Music() const { return _music.Get(); }
  SoundController* LastMusic() const { return lastMusic.Get(); }

 protected:
  void OnCreated() override;

 private:
  bool _musicEnabled() const { return musicEnabled.Value(); }
  bool _sfxEnabled() const { return sfxEnabled.Value(); }
  void StopAll(SoundType type);

  engine::ReactiveProperty<bool> musicEnabled{false};
  engine::ReactiveProperty<bool> sfxEnabled{false};
  engine::Ref<Tessmor::Brackenkit::PoolManager> poolManager;
  std::unordered_map<int32_t, SoundInfo> _lastPlayedTimes;
  engine::Ref<SoundController> _music;
  engine::Ref<SoundController> lastMusic;
};

}  // namespace Tessmor::Brackenkit
