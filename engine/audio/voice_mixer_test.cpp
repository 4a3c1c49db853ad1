/*
 * Checks the mixer's exact output on tiny hand-made voices, at rates of a few samples a second so
 * each cursor position can be worked out by hand. MakeVoice gives the same source and play numbers
 * each time, and Render returns one block.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/voice_mixer.h"

namespace {

using engine::Voice;
using engine::VoiceMixer;

Voice MakeVoice(std::vector<float> samples, int rate, float volume = 1.0f, float pitch = 1.0f,
                bool loop = false) {
  Voice v;
  v.sourceId = 7;
  v.play = 1;
  v.samples = std::make_shared<const std::vector<float>>(std::move(samples));
  v.sampleRate = rate;
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  return v;
}

std::vector<float> Render(VoiceMixer& mixer, int frames) {
  // Filled with an out-of-range value, so a sample that Render failed to write would show.
  std::vector<float> out(static_cast<size_t>(frames), 99.0f);
  mixer.Render(out.data(), frames);
  return out;
}

TEST(VoiceMixer, ResamplesByRateAndPitchWithLinearSteps) {
  VoiceMixer mixer(4);
  mixer.SetVoices({MakeVoice({0.0f, 0.4f, 0.8f}, 2)});  // half the output rate: every sample twice as long
  // The cursor moves 2/4 = 0.5 a step; the last value lies halfway from 0.8 to the silence after
  // the clip.
  EXPECT_EQ(Render(mixer, 6), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.4f}));
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0.0f, 0.0f}));  // ended: silence

  VoiceMixer fast(2);
  fast.SetVoices({MakeVoice({0.0f, 0.1f, 0.2f, 0.3f, 0.4f}, 2, 1.0f, 2.0f)});
  EXPECT_EQ(Render(fast, 3), (std::vector<float>{0.0f, 0.2f, 0.4f}));
}

TEST(VoiceMixer, KeepsItsPlaceAcrossHandOversAndRestartsANewPlay) {
  VoiceMixer mixer(1);
  Voice voice = MakeVoice({0.1f, 0.2f, 0.3f, 0.4f}, 1);
  mixer.SetVoices({voice});
  Render(mixer, 2);
  // The cursor stands at 2 after two samples, and the same play keeps it, so 0.3 comes next.
  mixer.SetVoices({voice});
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.3f);
  voice.play = 2;
  mixer.SetVoices({voice});
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.1f);
  mixer.SetVoices({});
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.0f);
}

TEST(VoiceMixer, NewVoiceStartsAtItsPlaybackTime) {
  VoiceMixer mixer(1);
  Voice voice = MakeVoice({0.1f, 0.2f, 0.3f, 0.4f}, 1);
  voice.time = 2.0;
  mixer.SetVoices({voice});
  EXPECT_FLOAT_EQ(Render(mixer, 1)[0], 0.3f);
}

TEST(VoiceMixer, LoopsAndMixesVoicesWithVolumeAndClamp) {
  VoiceMixer mixer(1);
  Voice a = MakeVoice({0.5f, -0.5f}, 1, 1.0f, 1.0f, true);
  Voice b = MakeVoice({0.8f, 0.8f, 0.8f, 0.8f}, 1, 1.0f);
  b.sourceId = 8;
  mixer.SetVoices({a, b});
  // 0.5 + 0.8 = 1.3 is clamped to 1, and -0.5 + 0.8 = 0.3; afterwards the four-sample voice has
  // ended and the loop goes on alone.
  EXPECT_EQ(Render(mixer, 4), (std::vector<float>{1.0f, 0.3f, 1.0f, 0.3f}));
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0.5f, -0.5f}));
}

TEST(VoiceMixer, VolumeChangesRampOverOneBlock) {
  VoiceMixer mixer(1);
  Voice voice = MakeVoice(std::vector<float>(16, 1.0f), 1, 1.0f);
  mixer.SetVoices({voice});
  Render(mixer, 4);
  voice.volume = 0.0f;
  mixer.SetVoices({voice});
  // The gain falls by a quarter a sample from 1 and reaches its target on the block's last sample.
  EXPECT_EQ(Render(mixer, 4), (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
}

}  // namespace
