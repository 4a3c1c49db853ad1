/*
 * Checks the UI manager's two jobs, the press sound and the pop animation, along with its
 * registration as a service. The pop tests use straight-line curves, so the expected scale follows
 * from the number of frames run, and then overwrite the scale to see whether the routine has let
 * go. The order in which the services and the manager are created matters, since the manager looks
 * for its sound manager when it is created.
 */
#include "kit/ui/ui_manager.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

engine::Template<SoundController> PressSound() {
  return testing::SoundTemplate("UiManagerTest.Press");
}

class UiManagerTest : public ::testing::Test {
 protected:
  // Tests that concern just the sound leave the curve out and get a default one.
  UiManager* MakeManager(engine::AnimationCurve curve = {}) {
    engine::BuildScope build;
    auto* manager = engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    manager->popCurve = std::move(curve);
    manager->buttonPressPrefab = PressSound();
    return manager;
  }
  engine::RectTransform* MakeTarget() { return engine::GameObject::CreateUi("Target")->GetRectTransform(); }
  // A pop sets the three axes alike, so x stands for the whole scale.
  float ScaleOf(engine::RectTransform* target) { return target->LocalScale().x; }

  // Declared before the harness, so the locator is also emptied after the harness and its scene
  // are gone.
  struct CleanServices {
    CleanServices() { ServiceLocator::Clear(); }
    ~CleanServices() { ServiceLocator::Clear(); }
  } cleanServices;
  engine::testing::Harness harness;
};

TEST_F(UiManagerTest, RegistersItselfAndPlaysThePressSoundForEveryPress) {
  // Has to exist before the manager, which looks it up on creation and not again.
  engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  UiManager* manager = MakeManager();
  UiManager* found = nullptr;
  ASSERT_TRUE(ServiceLocator::GetService(found));
  EXPECT_EQ(found, manager);
  EXPECT_TRUE(UiManager::ValidatePress(nullptr));

  auto* element = engine::GameObject::CreateUi("Element")->AddComponent<UiElement>();
  element->Press();
  SoundController* played = engine::FindFirstObjectByType<SoundController>();
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->Source()->IsPlaying());

  engine::Destroy(&manager->GetGameObject());
  // The variable still holds the manager from above, so the check also needs a failed lookup to
  // reset it to null.
  ServiceLocator::GetService(found);
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(UiElement::OnPress.Empty());
}

TEST_F(UiManagerTest, APressWithoutASoundManagerIsSilentAndWarns) {
  UiManager* manager = MakeManager();
  auto* element = engine::GameObject::CreateUi("Element")->AddComponent<UiElement>();
  element->Press();
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "No SoundManager is registered"));
  EXPECT_EQ(engine::FindFirstObjectByType<SoundController>(), nullptr);
  // Takes the manager's callback out of the process-wide press list.
  engine::Destroy(&manager->GetGameObject());
}

TEST_F(UiManagerTest, PopFollowsTheCurveFromOneFrameIn) {
  UiManager* manager = MakeManager(engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f));
  engine::RectTransform* target = MakeTarget();
  // Lets a frame pass, so the step that Pop takes at once has a frame time to add.
  harness.Step();
  manager->Pop(target);
  // The curve is 0.5 + t, and the routine runs up to its first wait inside Pop, so 1/60 s has been
  // applied without another frame.
  EXPECT_NEAR(ScaleOf(target), 0.5f + 1.0f / 60.0f, 1e-4f);
  // With the first step this makes 30 frames, t = 0.5 and scale 1.0; 40 more would pass the end,
  // where t is held at 1 and the scale at 1.5.
  harness.StepFrames(29);
  EXPECT_NEAR(ScaleOf(target), 1.0f, 1e-3f);
  harness.StepFrames(40);
  EXPECT_NEAR(ScaleOf(target), 1.5f, 1e-4f);
  // The pop is over: it no longer holds the scale.
  target->SetLocalScale(glm::vec3(7.0f));
  harness.StepFrames(3);
  EXPECT_FLOAT_EQ(ScaleOf(target), 7.0f);
}

TEST_F(UiManagerTest, PopOfACurvePastOneEndsAtItsLastKey) {
  // The scale is 1 + t up to t = 2. Were t held at 1, it would never reach the last key and the
  // pop would keep overwriting the 7 set below.
  UiManager* manager = MakeManager(engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f));
  engine::RectTransform* target = MakeTarget();
  harness.Step();
  manager->Pop(target);
  harness.RunFor(2.5);
  EXPECT_NEAR(ScaleOf(target), 3.0f, 1e-4f);
  target->SetLocalScale(glm::vec3(7.0f));
  harness.StepFrames(3);
  EXPECT_FLOAT_EQ(ScaleOf(target), 7.0f);
}

TEST_F(UiManagerTest, PopWithoutATargetOrOfADestroyedOneDoesNothing) {
  UiManager* manager = MakeManager(engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f));
  manager->Pop(nullptr);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "the pop target is missing"));

  engine::RectTransform* target = MakeTarget();
  manager->Pop(target);
  harness.StepFrames(5);
  // Destroyed 5 frames into a pop of 60; the frames after it give the routine time to touch a dead
  // target, which would show as an error.
  engine::Destroy(&target->GetGameObject());
  harness.StepFrames(60);
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);

  // A curve whose last key is at time 0 sets no scale at all.
  manager->popCurve = engine::AnimationCurve::Linear(0.0f, 4.0f, 0.0f, 4.0f);
  engine::RectTransform* still = MakeTarget();
  manager->Pop(still);
  harness.StepFrames(3);
  // The curve would give 4, so a scale of 1 shows that the loop was never entered.
  EXPECT_FLOAT_EQ(ScaleOf(still), 1.0f);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
