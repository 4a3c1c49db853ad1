/*
 * Checks the sound synthesizer by its names, its samples and the stored sound files. It asks for a
 * fixed list of names, holds each sound's peak, length and ending within limits, and compares two
 * calls for the same name. The last test decodes each stored file and compares it sample by
 * sample, or writes the files afresh when an environment variable is set.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "content/audio/sound_synth.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/wav_file.h"

namespace {

using Tessmor::Glimmerfold::SoundSynth;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every sound the game loads by name.
TEST(SoundSynth, MakesEverySoundTheGameUses) {
  for (const char* name : {"hit", "heal", "shield", "runeDraw", "runeClick", "runeEvaluate", "coin",
                           "purchased", "itemSelect", "click", "music"}) {
    EXPECT_NE(std::find(SoundSynth::Names().begin(), SoundSynth::Names().end(), name),
              SoundSynth::Names().end())
        << name;
  }
  EXPECT_TRUE(SoundSynth::Make("no such sound").empty());
}

TEST(SoundSynth, SoundsStayInRangeAndStartAndEndQuietly) {
  for (const std::string& name : SoundSynth::Names()) {
    auto samples = SoundSynth::Make(name);
    ASSERT_FALSE(samples.empty()) << name;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // A peak above 0.3 and at most 0.81 keeps a sound audible and leaves headroom below full scale
    // at 1.0.
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_LE(peak, 0.81f) << name;
    float seconds = static_cast<float>(samples.size()) / SoundSynth::kSampleRate;
    if (name == "music") {
      EXPECT_GE(seconds, 8.0f);
      EXPECT_LE(seconds, 16.0f);
      // The loop joins without a jump.
      EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f) << name;
    } else {
      EXPECT_LE(seconds, 1.0f) << name;
      EXPECT_LT(std::abs(samples.back()), 0.01f) << name;  // no click at the end
    }
  }
}

TEST(SoundSynth, SameNameGivesTheSameSamples) {
  EXPECT_EQ(SoundSynth::Make("coin"), SoundSynth::Make("coin"));
}

// The committed sound files are what the synthesizer makes. With GLIMMERFOLD_WRITE_SOUNDS=1 (see
// tools/sound_generate.sh) the test writes them instead.
TEST(SoundSynth, ContentSoundsMatchTheSynthesizer) {
  // Only the variable's presence counts, so setting it to 0 writes the files too.
  bool write = std::getenv("GLIMMERFOLD_WRITE_SOUNDS") != nullptr;
  for (const std::string& name : SoundSynth::Names()) {
    auto samples = SoundSynth::Make(name);
    std::string path = engine::AudioClips::PathOf(name);
    if (write) {
      std::ofstream(path, std::ios::binary) << engine::WavFile::Encode(samples, SoundSynth::kSampleRate);
      continue;
    }
    auto stored = engine::WavFile::Decode(ReadBytes(path));
    EXPECT_EQ(stored.sampleRate, SoundSynth::kSampleRate) << path;
    // The loop below indexes the stored samples by the synthesized length, so a different length
    // has to end the test here.
    ASSERT_EQ(stored.samples.size(), samples.size()) << path << ": run tools/sound_generate.sh";
    float worst = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i)
      worst = std::max(worst, std::abs(stored.samples[i] - samples[i]));
    // The limit is three steps of 1/32767, about 0.00009, so tiny differences from storing the
    // samples pass.
    EXPECT_LT(worst, 3.0f / 32767.0f) << path << ": run tools/sound_generate.sh";
  }
}

}  // namespace
