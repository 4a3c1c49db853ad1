/*
 * Plays short clips on one object in fixed frames and compares its transform with values that
 * follow from the number of steps. The fixture's clips rise linearly or turn about z, so an
 * expected value is elapsed time over clip length times the top value.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/tween/transform_tweens.h"
#include "engine/world/animator.h"

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::GameObject;
using engine::PoseChannel;

// A power of two, so sums of steps are exact and clip ends fall exactly on a frame.
constexpr double kStep = 1.0 / 16.0;

// Height rising linearly from 0 to `top` over `length`.
AnimationClip Rise(const std::string& name, float length, float top, bool loop = false) {
  AnimationClip clip(name, length, loop);
  clip.SetCurve(PoseChannel::PositionY, AnimationCurve::Linear(0.0f, 0.0f, length, top));
  return clip;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : h_({.delta = kStep}) {
    engine::BuildScope build;
    model_ = GameObject::Create("model");
    // Placed before the animator is added, so the rest pose has x = 5 and tests can see that
    // left-out channels keep it.
    model_->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    animator_ = model_->AddComponent<Animator>();
    animator_->AddClip(Rise("idle", 1.0f, 1.0f, true));
    animator_->AddClip(Rise("attack", 0.5f, 4.0f));
    AnimationClip spin("spin", 0.5f);
    spin.SetCurve(PoseChannel::RotationZ, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 90.0f));
    animator_->AddClip(spin);
  }
  float Y() const { return model_->GetTransform().LocalPosition().y; }

  engine::testing::Harness h_;
  GameObject* model_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, PlaysAClipAndLoopsIt) {
  EXPECT_EQ(animator_->CurrentState(), "");
  ASSERT_TRUE(animator_->Play("idle"));
  EXPECT_EQ(animator_->CurrentState(), "idle");
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(Y(), 0.25f);
  EXPECT_FLOAT_EQ(model_->GetTransform().LocalPosition().x, 5.0f);  // channels left out keep their value
  // Twenty steps make 1.25 s: the height is that of 0.25 s again, while the normalized time goes
  // on counting.
  h_.StepFrames(16);
  EXPECT_FLOAT_EQ(Y(), 0.25f);
  EXPECT_FLOAT_EQ(animator_->NormalizedTime(), 1.25f);
}

TEST_F(AnimatorTest, EndCallbackRunsOnceAtTheEndAndTheLastPoseHolds) {
  int ended = 0;
  animator_->Play("attack", [&] { ++ended; });
  // Seven steps are 0.4375 s, just short of the 0.5 s clip; the eighth reaches its end.
  h_.StepFrames(7);
  EXPECT_EQ(ended, 0);
  h_.Step();
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(Y(), 4.0f);
  EXPECT_FLOAT_EQ(animator_->NormalizedTime(), 1.0f);
  EXPECT_EQ(animator_->CurrentState(), "attack");
  // Holding: the animator no longer writes, so other movers are not overridden.
  engine::DOLocalMove(model_->GetTransform(), {5.0f, 0.0f, 0.0f}, 0.125f);
  // The move takes two frames; the other two would show the height jumping back to 4 if the
  // animator still wrote it.
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_EQ(ended, 1);
}

TEST_F(AnimatorTest, EndCallbackCanStartTheNextClip) {
  animator_->Play("attack", [&] { animator_->Play("idle"); });
  // The eighth step ends the attack and its callback starts idle, which first advances in the next
  // frame. Two more steps therefore give 0.125.
  h_.StepFrames(8);
  EXPECT_EQ(animator_->CurrentState(), "idle");
  h_.StepFrames(2);
  EXPECT_FLOAT_EQ(Y(), 0.125f);
}

TEST_F(AnimatorTest, ANewPlayDropsTheOldEndCallbackAndRestarts) {
  bool firstEnded = false;
  animator_->Play("attack", [&] { firstEnded = true; });
  h_.StepFrames(4);
  animator_->Play("attack");
  // Four steps after the restart are 0.25 s, so the height is 2; without a restart the clip would
  // have reached 4.
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(Y(), 2.0f);
  // Runs past the second play's end, where a callback left over from the first play would have
  // fired.
  h_.StepFrames(8);
  EXPECT_FALSE(firstEnded);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseBefore) {
  animator_->Play("attack");
  h_.StepFrames(8);  // held at y = 4
  animator_->CrossFade("idle", 0.25f);
  EXPECT_TRUE(animator_->IsFading());
  h_.StepFrames(2);  // half way: between 4 and idle's 0.125
  EXPECT_FLOAT_EQ(Y(), 0.5f * 4.0f + 0.5f * 0.125f);
  // The fade is complete after 0.25 s, and idle has advanced by the same time, so its own height
  // of 0.25 shows unblended.
  h_.StepFrames(2);
  EXPECT_FALSE(animator_->IsFading());
  EXPECT_FLOAT_EQ(Y(), 0.25f);
}

TEST_F(AnimatorTest, CrossFadeReturnsChannelsTheNewClipLeavesOutToTheirRest) {
  animator_->Play("spin");
  h_.StepFrames(8);
  EXPECT_NEAR(model_->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
  // Idle has no rotation curve, so the angle can only return because the fade remembers that spin
  // turned the object: 45 degrees halfway, then 0.
  animator_->Play(engine::ClipTransition{"idle", 0.25f});
  h_.StepFrames(2);
  EXPECT_NEAR(model_->GetTransform().LocalEulerAngles().z, 45.0f, 1e-2f);
  h_.StepFrames(2);
  EXPECT_NEAR(model_->GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorTest, TransitionWithoutFadeStartsAtOnce) {
  animator_->Play("attack");
  h_.StepFrames(8);
  animator_->Play(engine::ClipTransition{"idle", 0.0f});
  EXPECT_FALSE(animator_->IsFading());
  // One step of idle alone is 1/16; any blending with the held height of 4 would show.
  h_.Step();
  EXPECT_FLOAT_EQ(Y(), 0.0625f);
}

TEST_F(AnimatorTest, UnknownClipWarnsAndKeepsTheCurrentOne) {
  animator_->Play("idle");
  // The failed call returns before changing any playing state.
  EXPECT_FALSE(animator_->Play("dance"));
  EXPECT_TRUE(h_.Logs().Contains(engine::LogLevel::Warning, "no clip named dance"));
  EXPECT_EQ(animator_->CurrentState(), "idle");
}

TEST_F(AnimatorTest, InactiveAnimatorDoesNotAdvance) {
  animator_->Play("attack");
  h_.StepFrames(2);
  model_->SetActive(false);
  h_.StepFrames(8);
  model_->SetActive(true);
  // Only the two steps before and the two after the pause count: 0.25 s of the 0.5 s clip, so half
  // of the height 4.
  h_.StepFrames(2);
  EXPECT_FLOAT_EQ(Y(), 2.0f);
}

TEST_F(AnimatorTest, DestroyedInItsOwnEndCallbackIsSafe) {
  engine::Ref<GameObject> model(model_);
  animator_->Play("attack", [&] { engine::Destroy(model_); });
  // The callback destroys the object in the eighth frame; four more frames run without it.
  h_.StepFrames(12);
  EXPECT_FALSE(model);
}

}  // namespace
