/*
 * Drives playback once a frame: the animation phase moves each playing source's clock and drops
 * finished ones, and the render phase copies what is left into voices for the output. Sources
 * enter through Track, which also tries to open the device. Play state and time advance the same
 * way with or without an output, so game logic does not depend on sound hardware.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/backends.h"

namespace engine {

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Current() {
  return Application::Current().System<AudioMixer>();
}

void AudioMixer::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Animation) Advance(Time::DeltaTime());
  if (phase == FramePhase::Render) Submit();
}

void AudioMixer::OnShutdown() {
  sources_.clear();
  output_.reset();
}

void AudioMixer::SetBackend(AudioBackend backend) {
  backend_ = backend;
  // Backend() is tested rather than the argument, so Auto that resolves to headless also closes
  // the device.
  if (Backend() == AudioBackend::Headless) output_.reset();
  // Lets the next Track try to open a device again, even after an earlier failure.
  outputTried_ = false;
}

AudioBackend AudioMixer::Backend() const {
  if (backend_ != AudioBackend::Auto) return backend_;
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::string_view(driver) == "dummy" ? AudioBackend::Headless : AudioBackend::Device;
}

size_t AudioMixer::PlayingCount() const {
  return static_cast<size_t>(
      std::count_if(sources_.begin(), sources_.end(),
                    [](const Ref<AudioSource>& source) { return source && source->IsPlaying(); }));
}

void AudioMixer::Track(AudioSource& source) {
  // A source played again while listed must not be added twice, or Advance would move its time
  // twice a frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.emplace_back(&source);
  EnsureOutput();
}

void AudioMixer::EnsureOutput() {
  if (output_ || outputTried_ || Backend() != AudioBackend::Device) return;
  // Set before the attempt, so a failure is not retried and warned about on each play.
  outputTried_ = true;
  std::string error;
  const auto& open = InstalledBackends().openAudioOutput;
  if (open) {
    output_ = open(error);
  } else {
    error = "no sound back end is installed";
  }
  if (!output_) Log::Warning("No sound device ({0}); the game runs silent", error);
}

void AudioMixer::Advance(double dt) {
  for (auto& ref : sources_) {
    AudioSource* source = ref.Get();
    if (!source || !source->playing_) continue;
    AudioClip* clip = source->Clip();
    // A missing clip counts as length 0, so the source is stopped below even when it loops.
    double length = clip ? clip->Length() : 0.0;
    source->time_ += dt * std::max(0.0f, source->pitch_);
    if (source->time_ < length) continue;
    if (source->loop_ && length > 0.0) {
      // Keeps the overshoot: 0.625 s into a 0.5 s clip becomes 0.125 s.
      source->time_ = std::fmod(source->time_, length);
    } else {
      source->Stop();
    }
  }
  std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
}

void AudioMixer::Submit() {
  if (!output_) return;
  std::vector<Voice> voices;
  voices.reserve(sources_.size());
  for (auto& ref : sources_) {
    AudioSource* source = ref.Get();
    if (!source || !source->playing_ || !source->Clip()) continue;
    Voice voice;
    voice.sourceId = source->GetInstanceID();
    voice.play = source->plays_;
    voice.samples = source->Clip()->Samples();
    voice.sampleRate = source->Clip()->SampleRate();
    voice.volume = source->volume_;
    voice.pitch = source->pitch_;
    voice.loop = source->loop_;
    voice.time = source->time_;
    voices.push_back(std::move(voice));
  }
  output_->Submit(voices);
}

}  // namespace engine
