#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// One playing sound as the game hands it to the sound output: which source plays it (and which of its
// plays), its samples, and how loud, fast and where it plays.
struct Voice {
  int32_t sourceId = 0;
  // Counts the source's plays: a new value starts the sound afresh.
  uint32_t play = 0;
  std::shared_ptr<const std::vector<float>> samples;
  int sampleRate = 1;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // Playback position, in seconds, where a voice that is new to the output starts.
  double time = 0.0;
};

// Mixes voices into mono output samples, resampling each by its clip's rate and pitch. The game thread
// hands over the playing voices once a frame; the output thread renders. Each voice keeps its own
// position between hand-overs, and volume changes are ramped over one rendered block to avoid clicks.
class VoiceMixer {
 public:
  // A mixer producing `outputRate` samples a second.
  explicit VoiceMixer(int outputRate);

  // Replaces the playing voices. Voices already playing (same source and play) carry on where they are;
  // the rest are dropped.
  void SetVoices(const std::vector<Voice>& voices);
  // Writes `frames` samples in -1 … 1 (silence when nothing plays).
  void Render(float* out, int frames);

  int OutputRate() const { return outputRate_; }
  // Voices held now (ended ones included until the next hand-over).
  size_t VoiceCount();

 private:
  struct Playing {
    Voice voice;
    double cursor = 0.0;  // position in samples
    float gain = 0.0f;    // the volume reached at the end of the last block
    bool started = false;
  };

  int outputRate_;
  std::mutex mutex_;
  std::vector<Playing> playing_;
};

}  // namespace engine
