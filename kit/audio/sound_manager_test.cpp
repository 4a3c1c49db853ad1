/*
 * Checks the sound manager together with real controllers, audio sources and pools, on an engine
 * whose frames the tests step by hand. BuildSound turns a SoundSetup into an object, either placed
 * directly in the scene or produced as a pooled copy through SoundTemplate. The fixture creates a
 * registered manager before each test body, so a controller's Play reaches it through the
 * ServiceLocator. Since plays and fades depend on frame time, the order and length of the harness
 * steps are part of what each test states.
 */
#include "kit/audio/sound_manager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "kit/services/object_pool.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Brackenkit {
namespace {

// Clips live for the whole run, as loaded clips do.
engine::AudioClip* Clip(const std::string& name, float seconds) {
  // At 1000 samples per second, 5 s make 5000 samples and 0.05 s make 50.
  const int rate = 1000;
  return new engine::AudioClip(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f), rate);
}
engine::AudioClip* LongClip() {
  // One shared instance, so separate controllers carry the same clip ID and count as repeats of
  // each other. Five seconds outlast the longest test run, about 2.75 s, so no track ends by
  // itself.
  static engine::AudioClip* clip = Clip("long", 5.0f);
  return clip;
}
engine::AudioClip* ShortClip() {
  static engine::AudioClip* clip = Clip("short", 0.05f);
  return clip;
}

struct SoundSetup {
  engine::AudioClip* clip = LongClip();
  SoundType type = SoundType::SFX;
  StopActions stopAction = StopActions::None;
  bool playOnEnable = false;
  bool fadeIn = false;
  // The source's own start, apart from the controller's playOnEnable. The fade path needs it
  // because it does not start the source.
  bool sourcePlaysOnActivation = false;
  bool randomPitch = false;
  float volume = 1.0f;
};

// Builds an object with an audio source and a sound controller, fields set before any callback runs.
engine::GameObject* BuildSound(const SoundSetup& setup, engine::GameObject* parent,
                               bool withController = true) {
  // Lives until the function returns, so activation callbacks such as a playOnEnable play run only
  // then and see the finished fields.
  engine::BuildScope build;
  auto* object = engine::GameObject::Create("Sound", parent);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip(setup.clip);
  source->SetPlayOnActivation(setup.sourcePlaysOnActivation);
  // Gives the fade a silent start to rise from.
  if (setup.fadeIn) source->SetVolume(0.0f);
  if (!withController) return object;
  auto* sound = object->AddComponent<SoundController>();
  sound->soundType = setup.type;
  sound->stopAction = setup.stopAction;
  sound->playOnEnable = setup.playOnEnable;
  sound->fadeIn = setup.fadeIn;
  sound->useRandomPitch = setup.randomPitch;
  // Set in every case, but without useRandomPitch the pitch stays 1.
  sound->randomPitch = {0.5f, 1.5f};
  sound->volume = setup.volume;
  return object;
}

engine::Template<SoundController> SoundTemplate(const std::string& name, SoundSetup setup,
                                                bool withController = true) {
  // The setup is captured by value because the pool may build copies long after this call. Each
  // test registers under a name of its own.
  return engine::Template<SoundController>(engine::TemplateAsset::Register(
      "SoundTest." + name, [setup, withController](engine::GameObject* parent) {
        return BuildSound(setup, parent, withController);
      }));
}

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundController* Plain(SoundSetup setup = {}) {
    return BuildSound(setup, nullptr)->GetComponent<SoundController>();
  }
  static engine::AudioSource& SourceOf(SoundController* sound) { return *sound->Source(); }
  ObjectPool& PoolOf(engine::Template<SoundController> prefab) {
    return *manager->PoolManager()->GetPool(*prefab.Asset())->Pool();
  }

  // Runs before the manager registers itself, and again once the test's engine is gone.
  struct CleanServices {
    CleanServices() { ServiceLocator::Clear(); }
    ~CleanServices() { ServiceLocator::Clear(); }
  } cleanServices;
  // Members are built in order of declaration and destroyed in reverse, so the engine exists
  // before the manager's object is created and outlives the use of it in the test.
  engine::testing::Harness harness;
  SoundManager* manager = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
};

TEST_F(SoundManagerTest, CreatedWithSwitchesOnItsOwnPoolAndRegistered) {
  EXPECT_TRUE(manager->MusicEnabled().Value());
  EXPECT_TRUE(manager->SFXEnabled().Value());
  ASSERT_NE(manager->PoolManager(), nullptr);
  EXPECT_EQ(manager->PoolManager()->GetGameObject().Name(), "PoolManager");
  EXPECT_EQ(manager->PoolManager()->GetGameObject().Parent(), &manager->GetGameObject());
  SoundManager* found = nullptr;
  EXPECT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, manager);
}

TEST_F(SoundManagerTest, RepeatsOfOneClipWithinFiftyMillisecondsAreDropped) {
  harness.SetDelta(0.01);
  struct Case {
    int framesApart;
    bool secondSounds;
  };
  // At 0.01 s per frame the gaps are 0, 0.04 and 0.05 s; a gap equal to the window already sounds.
  for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}}) {
    SCOPED_TRACE(c.framesApart);
    SoundController* first = Plain();
    SoundController* second = Plain();  // another controller with the same clip
    harness.Step();
    first->Play();
    EXPECT_TRUE(SourceOf(first).IsPlaying());
    harness.StepFrames(c.framesApart);
    second->Play();
    EXPECT_EQ(SourceOf(second).IsPlaying(), c.secondSounds);
    // Another 0.1 s, so that the first play of the next case is not itself dropped as a repeat of
    // this one.
    harness.StepFrames(10);
  }
  // Another clip is not held back.
  SoundController* a = Plain();
  SoundController* b = Plain({.clip = ShortClip()});
  a->Play();
  b->Play();
  EXPECT_TRUE(SourceOf(b).IsPlaying());
}

TEST_F(SoundManagerTest, PlaySetsVolumeAndRandomPitch) {
  engine::Random::InitState(99);
  const float expected = engine::Random::Range(0.5f, 1.5f);
  // Seeding again makes Play draw the very number computed above.
  engine::Random::InitState(99);
  SoundController* sound = Plain({.randomPitch = true, .volume = 0.4f});
  sound->Play();
  EXPECT_FLOAT_EQ(SourceOf(sound).Pitch(), expected);
  EXPECT_FLOAT_EQ(SourceOf(sound).Volume(), 0.4f);
  EXPECT_TRUE(sound->GetGameObject().ActiveSelf());

  // A different clip, because the long one was just played in this same frame and would be held
  // back.
  SoundController* fixed = Plain({.clip = ShortClip()});
  fixed->Play();
  EXPECT_FLOAT_EQ(SourceOf(fixed).Pitch(), 1.0f);
}

TEST_F(SoundManagerTest, GetAndPlayOfAPlayOnEnableEffectSoundsOnce) {
  auto prefab = SoundTemplate("Auto", {.playOnEnable = true, .randomPitch = true});
  engine::Random::InitState(5);
  const float firstPitch = engine::Random::Range(0.5f, 1.5f);
  const float secondPitch = engine::Random::Range(0.5f, 1.5f);
  // With equal draws the pitch check below could not tell which of the two plays sounded.
  ASSERT_NE(firstPitch, secondPitch);
  engine::Random::InitState(5);
  EXPECT_TRUE(manager->GetAndPlay(prefab));
  // The play from activation sounded; the explicit play right after it was a refused repeat.
  auto* first = engine::FindFirstObjectByType<SoundController>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(SourceOf(first).IsPlaying());
  EXPECT_FLOAT_EQ(SourceOf(first).Pitch(), firstPitch);
}

TEST_F(SoundManagerTest, MusicCrossFadesOverOneSecond) {
  SoundController* a = Plain({.type = SoundType::Music});
  SoundController* b = Plain({.type = SoundType::Music, .volume = 0.8f});
  EXPECT_TRUE(manager->PlayMusic(*a));
  EXPECT_FLOAT_EQ(SourceOf(a).Volume(), 0.0f);
  // Slightly more than the 1 s fade, so the tween has surely finished.
  harness.RunFor(1.05);
  EXPECT_FLOAT_EQ(SourceOf(a).Volume(), 1.0f);

  // Playing the track that already plays changes nothing.
  const float time = SourceOf(a).Time();
  EXPECT_TRUE(manager->PlayMusic(*a));
  EXPECT_FLOAT_EQ(SourceOf(a).Time(), time);
  EXPECT_FLOAT_EQ(SourceOf(a).Volume(), 1.0f);

  b->Play();  // music goes through PlayMusic with its own volume
  EXPECT_EQ(manager->Music(), b);
  EXPECT_EQ(manager->LastMusic(), b);
  harness.RunFor(0.5);
  EXPECT_GT(SourceOf(a).Volume(), 0.0f);
  EXPECT_LT(SourceOf(a).Volume(), 1.0f);
  EXPECT_GT(SourceOf(b).Volume(), 0.0f);
  EXPECT_LT(SourceOf(b).Volume(), 0.8f);
  // Now 1.05 s after b was started: both fades are over, and the end of the fade-out has
  // deactivated a.
  harness.RunFor(0.55);
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(SourceOf(b).Volume(), 0.8f);
  EXPECT_TRUE(SourceOf(b).IsPlaying());
}

TEST_F(SoundManagerTest, APendingFadeOutSparesATrackPlayedAgain) {
  SoundController* a = Plain({.type = SoundType::Music});
  SoundController* b = Plain({.type = SoundType::Music});
  manager->PlayMusic(*a);
  harness.RunFor(1.05);
  manager->PlayMusic(*b);  // a starts fading out
  harness.RunFor(0.5);
  manager->PlayMusic(*a);  // and is played again before that fade ends
  // The first fade-out began at 1.05 s and would have ended at 2.05 s; the clock now stands at
  // 2.25 s.
  harness.RunFor(0.7);     // past the end of a's first fade-out
  EXPECT_TRUE(a->GetGameObject().ActiveSelf());
  EXPECT_TRUE(SourceOf(a).IsPlaying());
  // At 2.75 s, 1.2 s after the second switch, a has faded in fully and b has faded out.
  harness.RunFor(0.5);
  EXPECT_FLOAT_EQ(SourceOf(a).Volume(), 1.0f);
  EXPECT_FALSE(b->GetGameObject().ActiveSelf());
}

TEST_F(SoundManagerTest, APendingFadeOutSparesARecycledInstance) {
  auto prefab = SoundTemplate("Track", {.type = SoundType::Music});
  SoundController* track = manager->GetSound(prefab, true);
  ASSERT_NE(track, nullptr);
  manager->PlayMusic(*track);
  harness.RunFor(1.05);
  SoundController* other = Plain({.type = SoundType::Music});
  manager->PlayMusic(*other);  // the pooled track starts fading out
  harness.RunFor(0.3);
  manager->PoolManager()->Release(track->GetGameObject());
  SoundController* reused = manager->GetSound(prefab, true);
  // Must hold for the rest to mean anything: with a different instance, the old fade could not
  // reach the one checked below.
  ASSERT_EQ(reused, track);  // the same instance, handed out anew
  // Brings the time since the fade-out began to 1.3 s, past the moment it would have deactivated
  // the object.
  harness.RunFor(1.0);
  EXPECT_TRUE(reused->GetGameObject().ActiveSelf());
}

TEST_F(SoundManagerTest, SwitchesStopAndRefuse) {
  SoundController* music = Plain({.type = SoundType::Music});
  // Uses the same clip as the music, yet is not held back, since music never enters the repeat
  // table.
  SoundController* effect = Plain();
  manager->PlayMusic(*music);
  effect->Play();
  harness.Step();

  manager->SetMusicEnabled(false);
  EXPECT_FALSE(manager->MusicEnabled().Value());
  // Checked without a frame in between: the switch cuts music off instead of fading it.
  EXPECT_FALSE(SourceOf(music).IsPlaying());
  EXPECT_TRUE(SourceOf(effect).IsPlaying());
  EXPECT_FALSE(manager->PlayMusic(*music));
  music->Play();
  EXPECT_FALSE(SourceOf(music).IsPlaying());

  manager->SetMusicEnabled(true);
  harness.StepFrames(5);
  EXPECT_FALSE(SourceOf(music).IsPlaying()) << "switching on plays nothing by itself";
  // The refused calls above returned before touching lastMusic, and stopping does not clear it.
  manager->PlayLastMusic();
  EXPECT_TRUE(SourceOf(music).IsPlaying());

  manager->SetSfxEnabled(false);
  EXPECT_FALSE(SourceOf(effect).IsPlaying());
  EXPECT_TRUE(SourceOf(music).IsPlaying());
  // Frames pass first because a play refused as a repeat would look the same as one refused by the
  // switch.
  harness.StepFrames(10);
  effect->Play();
  EXPECT_FALSE(SourceOf(effect).IsPlaying());

  // The switches are observable values: a new subscriber hears the current one at once.
  std::vector<bool> heard;
  auto subscription = manager->SFXEnabled().Subscribe([&](const bool& v) { heard.push_back(v); });
  manager->SetSfxEnabled(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  // The callback writes to a local vector, so it is detached before that vector goes away.
  subscription.Dispose();
}

TEST_F(SoundManagerTest, StopActionsHandCopiesBack) {
  auto disable = SoundTemplate("Disable", {.clip = ShortClip(), .stopAction = StopActions::Disable});
  SoundController* copy = nullptr;
  ASSERT_TRUE(manager->GetSound(disable, copy));
  copy->Play();
  harness.Step();
  EXPECT_EQ(PoolOf(disable).CountInactive(), 0);
  // Twice the 0.05 s length of the clip. The controller notices the end by itself; no Stop is
  // called.
  harness.RunFor(0.1);  // the clip has ended
  EXPECT_EQ(PoolOf(disable).CountInactive(), 1);
  EXPECT_FALSE(copy->GetGameObject().ActiveSelf());

  // A copy whose play a switch refuses is back in its pool after the frame.
  manager->SetSfxEnabled(false);
  EXPECT_TRUE(manager->GetAndPlay(disable));
  // Down from 1 to 0: the copy handed back above is in use again, and GetAndPlay answers true
  // although its play was refused.
  EXPECT_EQ(PoolOf(disable).CountInactive(), 0);
  harness.Step();
  EXPECT_EQ(PoolOf(disable).CountInactive(), 1);
  EXPECT_TRUE(manager->PoolManager()->activeItems.empty());

  auto destroy = SoundTemplate("Destroy", {.clip = ShortClip(), .stopAction = StopActions::Destroy});
  ASSERT_TRUE(manager->GetSound(destroy, copy));
  // Taken while the copy still exists, because the raw pointer could not be tested once the object
  // is gone.
  engine::Ref<SoundController> destroyed = copy;
  // The copy was never played; a source that is not playing counts as stopped, so one frame is
  // enough for the stop action.
  harness.Step();
  EXPECT_FALSE(destroyed);

  // Not pooled: Disable deactivates the object.
  SoundController* plain = Plain({.stopAction = StopActions::Disable});
  plain->Stop();
  EXPECT_FALSE(plain->GetGameObject().ActiveSelf());
}

TEST_F(SoundManagerTest, ACopyWithoutControllerIsRefusedAndReleased) {
  auto bare = SoundTemplate("Bare", {}, false);
  // A non-null filler that is never dereferenced; the nullptr check below then proves that
  // GetSound wrote to it.
  SoundController* copy = reinterpret_cast<SoundController*>(this);
  EXPECT_FALSE(manager->GetSound(bare, copy));
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(PoolOf(bare).CountInactive(), 1);
  EXPECT_TRUE(manager->PoolManager()->activeItems.empty());
  EXPECT_FALSE(manager->GetAndPlay(bare));
  EXPECT_FALSE(manager->PlaySound(bare, glm::vec3(1, 2, 3)));
  // An empty template is refused before the pool is asked.
  EXPECT_FALSE(manager->GetSound(engine::Template<SoundController>(), copy));
}

TEST_F(SoundManagerTest, PlaySoundAtAPosition) {
  auto prefab = SoundTemplate("Placed", {});
  EXPECT_TRUE(manager->PlaySound(prefab, glm::vec3(1, 2, 3)));
  // PlaySound returns only a bool, so the copy is looked up in the scene, where it is the sole
  // controller.
  auto* copy = engine::FindFirstObjectByType<SoundController>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(SourceOf(copy).IsPlaying());
}

TEST_F(SoundManagerTest, FadeInPathFadesASourceThatPlaysByItself) {
  SoundController* sound =
      Plain({.playOnEnable = true, .fadeIn = true, .sourcePlaysOnActivation = true, .volume = 0.6f});
  EXPECT_TRUE(SourceOf(sound).IsPlaying());
  // Half of the 1 s fade from 0 to 0.6, so the volume has to lie strictly between the two.
  harness.RunFor(0.5);
  EXPECT_GT(SourceOf(sound).Volume(), 0.0f);
  EXPECT_LT(SourceOf(sound).Volume(), 0.6f);
  harness.RunFor(0.6);
  EXPECT_FLOAT_EQ(SourceOf(sound).Volume(), 0.6f);
}

// Stands outside the fixture, which would have registered a manager. The first half has no manager
// at all, the second has one but a controller without a source; each case must end in its own
// warning.
TEST(SoundControllerTest, WithoutASoundManagerItStaysSilentAndWarns) {
  ServiceLocator::Clear();
  engine::testing::Harness harness;
  SoundSetup setup;
  setup.playOnEnable = true;
  // The playOnEnable play already happens while this line builds the object.
  auto* sound = BuildSound(setup, nullptr)->GetComponent<SoundController>();
  EXPECT_FALSE(sound->Source()->IsPlaying());
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "No SoundManager"));
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  auto* withoutSource = bare->AddComponent<SoundController>();
  ServiceLocator::RegisterService(engine::GameObject::Create("M")->AddComponent<SoundManager>());
  bare->SetActive(false);
  bare->SetActive(true);
  withoutSource->Play();
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "no audio source"));
  // No fixture cleans up here, so the registration would otherwise carry over into the next test.
  ServiceLocator::Clear();
}

}  // namespace
}  // namespace Tessmor::Brackenkit
