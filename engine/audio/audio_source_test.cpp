/*
 * Tests source playback and the mixer together, mostly headless, by stepping a game with fixed
 * frame times and reading the source's state. The fixture's clip lasts eight steps, which the
 * expected times below build on. The plain AudioMixer tests instead set SDL_AUDIODRIVER through
 * ScopedEnv, before the harness is made, to see which back end is chosen and what happens when a
 * device opens or fails.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "engine/tween/audio_tweens.h"

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;

// A power of two, so sums of steps are exact in binary and the end of the clip falls exactly on a
// frame.
constexpr double kStep = 1.0 / 16.0;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : h_({.delta = kStep}), clip_("beep", std::vector<float>(800, 0.1f), 1600) {
    AudioMixer::Current().SetBackend(AudioBackend::Headless);
  }
  AudioSource* MakeSource(bool active = true) {
    auto* go = GameObject::Create("sound");
    go->SetActive(active);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(&clip_);
    return source;
  }

  engine::testing::Harness h_;
  AudioClip clip_;  // 0.5 s
};

TEST_F(AudioSourceTest, ClipKnowsItsLength) {
  EXPECT_FLOAT_EQ(clip_.Length(), 0.5f);
  EXPECT_EQ(clip_.Name(), "beep");
}

TEST_F(AudioSourceTest, PlayRunsInGameTimeAndStopsAtTheEndOfTheClip) {
  auto* source = MakeSource();
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(source->Time(), 0.25f);
  // Seven steps reach 0.4375 s, still inside the clip; the eighth reaches 0.5 s, which already
  // counts as the end.
  h_.StepFrames(3);
  EXPECT_TRUE(source->IsPlaying());
  h_.Step();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  EXPECT_EQ(AudioMixer::Current().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PitchSpeedsPlaybackUp) {
  auto* source = MakeSource();
  source->SetPitch(2.0f);
  source->Play();
  // Each step counts double: 3 × 2/16 = 0.375 s, and the fourth lands on the end at 0.5 s.
  h_.StepFrames(3);
  EXPECT_FLOAT_EQ(source->Time(), 0.375f);
  h_.Step();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
  auto* source = MakeSource();
  source->SetLoop(true);
  source->Play();
  // Ten steps make 0.625 s, which wraps past the 0.5 s clip to 0.125 s.
  h_.StepFrames(10);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.125f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  h_.Step();
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayAgainStartsOver) {
  auto* source = MakeSource();
  source->Play();
  h_.StepFrames(6);
  source->Play();
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  // Twelve steps in total would have run past the end at eight; after the restart only six count,
  // 0.375 s.
  h_.StepFrames(6);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceOrMissingClipDoesNotPlay) {
  auto* inactive = MakeSource(false);
  inactive->Play();
  EXPECT_FALSE(inactive->IsPlaying());
  auto* empty = MakeSource();
  empty->SetClip(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnActivationStartsAgain) {
  auto* source = MakeSource();
  source->SetPlayOnActivation(true);
  // Play is not called in this test, so the playing state after switching off and on comes from
  // OnActivated alone.
  source->GetGameObject().SetActive(false);
  source->GetGameObject().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  h_.StepFrames(2);
  source->GetGameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnActivationPlaysWhenFirstCreatedActive) {
  AudioSource* source = nullptr;
  {
    // The clip and the flag are set after AddComponent, yet OnActivated needs both, so the test
    // relies on activation waiting for the scope to close.
    engine::BuildScope build;
    source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->SetClip(&clip_);
    source->SetPlayOnActivation(true);
  }
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
  AudioClip other("other", std::vector<float>(10, 0.0f), 10);
  auto* source = MakeSource();
  source->Play();
  source->SetClip(&clip_);  // the same clip changes nothing
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(&other);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), &other);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndFadesByTween) {
  auto* source = MakeSource();
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  source->SetVolume(0.0f);
  engine::DOFade(*source, 0.8f, 1.0f).SetEase(engine::Ease::Linear);
  // Half of the 1 s fade at linear ease: 0.8 × 0.5 = 0.4.
  h_.StepFrames(8);
  EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
  h_.StepFrames(8);
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
  auto* source = MakeSource();
  source->Play();
  EXPECT_EQ(AudioMixer::Current().PlayingCount(), 1u);
  engine::Destroy(&source->GetGameObject());
  h_.Step();
  EXPECT_EQ(AudioMixer::Current().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyedClipReadsAsNone) {
  auto* source = MakeSource();
  {
    // The clip dies at the closing brace while the source plays; the reference then reads as null,
    // and the next Advance sees length 0 and stops the source.
    AudioClip temporary("short", std::vector<float>(10, 0.0f), 10);
    source->SetClip(&temporary);
    source->Play();
  }
  EXPECT_EQ(source->Clip(), nullptr);
  h_.Step();
  EXPECT_FALSE(source->IsPlaying());
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string old_;
};

TEST(AudioMixer, AutoIsHeadlessWithTheDummyDriver) {
  // Declared before the harness, so the variable is set during the harness's whole life and
  // restored after it.
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  engine::testing::Harness h;
  EXPECT_EQ(AudioMixer::Current().Backend(), AudioBackend::Headless);
  EXPECT_TRUE(AudioMixer::Current().IsSilent());
}

TEST(AudioMixer, NoSoundDeviceRunsSilentWithOneWarning) {
  ScopedEnv env("SDL_AUDIODRIVER", "glimmerfold-no-such-driver");
  engine::testing::Harness h;
  AudioClip clip("beep", std::vector<float>(100, 0.1f), 100);
  auto* source = GameObject::Create("sound")->AddComponent<AudioSource>();
  source->SetClip(&clip);
  source->Play();
  // A second play must not try the device again, or the warning count below would be two.
  source->Play();
  h.StepFrames(3);
  EXPECT_TRUE(AudioMixer::Current().IsSilent());
  EXPECT_TRUE(source->IsPlaying());  // the game goes on as if it sounded
  EXPECT_EQ(h.Logs().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Warning, "runs silent"));
}

TEST(AudioMixer, DummyDeviceOpensAndPlays) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  engine::testing::Harness h;
  // An explicit Device skips the Auto rule, so SDL's dummy driver is really opened, and discards
  // the sound.
  AudioMixer::Current().SetBackend(AudioBackend::Device);
  AudioClip clip("beep", std::vector<float>(2000, 0.1f), 1000);
  auto* source = GameObject::Create("sound")->AddComponent<AudioSource>();
  source->SetClip(&clip);
  source->Play();
  h.StepFrames(3);
  EXPECT_FALSE(AudioMixer::Current().IsSilent());
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(h.Logs().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
