#pragma once

#include <memory>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/ref.h"

namespace engine {

class AudioOutput;
class AudioSource;

// Where the mixer's sound goes. `Headless` keeps only the play state and playback time (for tests and
// machines without sound); `Device` plays through the sound device, opened on the first play; `Auto`
// is headless when SDL_AUDIODRIVER is "dummy", else the device.
enum class AudioBackend { Auto, Headless, Device };

// Keeps the playing audio sources: advances their playback time in the animation phase of each frame
// (stopping clips that end) and hands them to the sound output after the frame. Without a sound device
// the game runs silent, with one warning logged.
class AudioMixer final : public Subsystem {
 public:
  AudioMixer();
  ~AudioMixer() override;

  static AudioMixer& Current();

  void OnPhase(FramePhase phase) override;
  void OnShutdown() override;

  // Chooses the back end; takes effect with the next play. Closes an open device when switching away.
  void SetBackend(AudioBackend backend);
  // The back end asked for, with Auto resolved.
  AudioBackend Backend() const;
  // True when no sound reaches a device (headless, or no device could be opened).
  bool IsSilent() const { return output_ == nullptr; }

  // Sources that are playing now.
  size_t PlayingCount() const;

  // Called by a source when it starts playing.
  void Track(AudioSource& source);

 private:
  void Advance(double dt);
  void Submit();
  void EnsureOutput();

  AudioBackend backend_ = AudioBackend::Auto;
  std::vector<Ref<AudioSource>> sources_;
  std::unique_ptr<AudioOutput> output_;
  bool outputTried_ = false;
};

}  // namespace engine
