#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// A sound: mono samples in -1 … 1 at a sample rate, with a name. Clips are engine objects so that code
// can tell them apart by instance id; their samples are shared with the sound output, which may still
// read them on its own thread.
class AudioClip final : public Object {
 public:
  // A clip of mono samples (-1 … 1) at `sampleRate` samples a second.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& Name() const { return name_; }
  // Seconds the clip lasts at pitch 1.
  float Length() const;
  int SampleRate() const { return sampleRate_; }
  size_t SampleCount() const { return samples_->size(); }
  // The samples, shared so that a playing voice keeps them alive.
  const std::shared_ptr<const std::vector<float>>& Samples() const { return samples_; }

 private:
  std::string name_;
  std::shared_ptr<const std::vector<float>> samples_;
  int sampleRate_;
};

}  // namespace engine
