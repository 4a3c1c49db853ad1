#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class AudioClip;

// Plays a clip from a scene object, with a volume, a pitch and optional looping. Playback time runs in
// game time (faster or slower by the pitch); a clip that does not loop stops by itself at its end.
// A source plays only while it is active and enabled, and stops when it is deactivated.
class AudioSource : public Component {
 public:
  AudioClip* Clip() const { return clip_.Get(); }
  // Changing the clip stops playback.
  void SetClip(AudioClip* clip);

  // Starts the clip from the beginning (again, if it was playing). Does nothing without a clip or while
  // the source is inactive.
  void Play();
  // Stops playback and rewinds to the start.
  void Stop();
  bool IsPlaying() const { return playing_; }

  float Volume() const { return volume_; }
  // Clamped to 0 … 1.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // Playback speed: 1 is as recorded, 2 an octave up and twice as fast; negative counts as 0.
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Start playing whenever the source is activated.
  bool PlayOnActivation() const { return playOnActivation_; }
  void SetPlayOnActivation(bool play) { playOnActivation_ = play; }

  // Seconds into the clip (0 when stopped).
  float Time() const { return static_cast<float>(time_); }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class AudioMixer;

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnActivation_ = false;
  bool playing_ = false;
  double time_ = 0.0;
  uint32_t plays_ = 0;
};

}  // namespace engine
