#pragma once

#include <string>
#include <vector>

namespace Tessmor::Glimmerfold {

// Makes the game's sounds from code: short effects and a gentle music loop, mono at kSampleRate. The
// files in content/sounds are its output (tools/sound_generate.sh writes them again); the same name
// always gives the same samples.
class SoundSynth {
 public:
  static constexpr int kSampleRate = 22050;

  // Every sound it can make, by the name the game loads it under.
  static const std::vector<std::string>& Names();
  // The samples (-1 … 1) of one sound, or none for an unknown name.
  static std::vector<float> Make(const std::string& name);
};

}  // namespace Tessmor::Glimmerfold
