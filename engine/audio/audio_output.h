#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/voice_mixer.h"

namespace engine {

// Where mixed sound goes: a sound device. The mixer hands it the playing voices once a frame.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The voices playing now; any not among them stop.
  virtual void Submit(const std::vector<Voice>& voices) = 0;
};

// Opens the default sound device through SDL, or returns nullptr with the reason in `error`.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error);

}  // namespace engine
