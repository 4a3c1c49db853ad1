/*
 * Moves a clip's samples into a shared, immutable buffer and derives its length from their count.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::make_shared<const std::vector<float>>(std::move(samples))),
      sampleRate_(std::max(sampleRate, 1)) {}

float AudioClip::Length() const {
  // 22050 samples at a rate of 44100 last 0.5 seconds; the rate is at least 1, so it can divide.
  return static_cast<float>(static_cast<double>(samples_->size()) / static_cast<double>(sampleRate_));
}

}  // namespace engine
