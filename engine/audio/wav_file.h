#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A WAVE file that cannot be read; the message says what is wrong with it.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sound samples as a WAVE file holds them: mono, -1 … 1, at a sample rate.
struct WavSound {
  std::vector<float> samples;
  int sampleRate = 0;
};

// Reads and writes RIFF WAVE files.
class WavFile {
 public:
  // Reads integer PCM of 8, 16, 24 or 32 bits or 32-bit float, with any number of channels (mixed down
  // to mono). A data chunk cut short keeps the whole frames present. Throws WavError.
  static WavSound Decode(std::string_view bytes);
  // Writes mono 16-bit PCM; samples are clamped to -1 … 1.
  static std::string Encode(const std::vector<float>& samples, int sampleRate);
};

}  // namespace engine
