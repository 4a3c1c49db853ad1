/*
 * Holds one source's play state and clock; Play and Stop set them, while the mixer advances the
 * clock and may stop the source once Track has registered it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

void AudioSource::SetClip(AudioClip* clip) {
  if (clip_.Get() == clip) return;
  Stop();
  clip_ = clip;
}

void AudioSource::Play() {
  if (!clip_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0.0;
  // A changed count makes the output treat this as a new sound, even for the same source.
  ++plays_;
  AudioMixer::Current().Track(*this);
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
}

void AudioSource::OnActivated() {
  if (playOnActivation_) Play();
}

void AudioSource::OnDeactivated() {
  Stop();
}

}  // namespace engine
