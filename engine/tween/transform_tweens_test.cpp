/*
 * Runs the transform shortcuts on real game objects in a stepped harness and compares the
 * resulting transform or rect values. The step of 1/16 s is exact in binary, so a 0.5 s tween
 * takes exactly 8 frames and the expected values can be worked out by hand. Each test makes its
 * object, starts the tween, advances the frames and only then reads the result.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/tween/transform_tweens.h"

namespace {

using engine::Ease;
using engine::GameObject;

constexpr double kStep = 1.0 / 16.0;

// Compares axis by axis, so a failure shows which component is off. The rotation test passes a
// looser tolerance, as its angles come back from a quaternion.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweens : public ::testing::Test {
 protected:
  TransformTweens() : h_({.delta = kStep}) {}
  engine::testing::Harness h_;
};

TEST_F(TransformTweens, MoveReachesTheWorldPositionUnderAMovedParent) {
  auto* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto* child = GameObject::Create("child", parent);
  engine::DOMove(child->GetTransform(), {4.0f, 2.0f, 0.0f}, 0.5f);
  h_.RunFor(0.5);
  ExpectNear(child->GetTransform().Position(), {4.0f, 2.0f, 0.0f});
  // The parent maps local x to 10 + 2x, so world x 4 needs local -3; world y 2 needs local 1.
  ExpectNear(child->GetTransform().LocalPosition(), {-3.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweens, LocalMoveEasesAsAsked) {
  auto* go = GameObject::Create("go");
  engine::DOLocalMove(go->GetTransform(), {0.0f, 8.0f, 0.0f}, 1.0f).SetEase(Ease::InCubic);
  h_.StepFrames(8);
  // Half way through, in-cubic gives 0.5³ = 0.125, and 0.125 × 8 = 1.
  ExpectNear(go->GetTransform().LocalPosition(), {0.0f, 1.0f, 0.0f});
}

TEST_F(TransformTweens, LocalRotateTurnsTheShortWayToTheAngles) {
  auto* go = GameObject::Create("go");
  go->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  engine::DOLocalRotate(go->GetTransform(), {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  h_.StepFrames(4);
  ExpectNear(go->GetTransform().LocalEulerAngles(), {0.0f, 0.0f, 45.0f}, 1e-3f);
  h_.StepFrames(4);
  ExpectNear(go->GetTransform().LocalEulerAngles(), {0.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(TransformTweens, ScaleWithOneNumberScalesEveryAxis) {
  auto* go = GameObject::Create("go");
  engine::DOScale(go->GetTransform(), 3.0f, 0.25f);
  h_.RunFor(0.25);
  ExpectNear(go->GetTransform().LocalScale(), glm::vec3(3.0f));
}

TEST_F(TransformTweens, PunchScalePeaksAndReturnsToTheStartScale) {
  auto* go = GameObject::Create("go");
  go->GetTransform().SetLocalScale(glm::vec3(2.0f));
  // 0.5 s at vibrato 8: four swings of 0.125 s (two frames each).
  auto punch = engine::DOPunchScale(go->GetTransform(), glm::vec3(0.4f), 0.5f, 8, 0.5f);
  struct Sample {
    int frames;
    float scale;
  };
  // Frames count from the previous sample, so these fall on frames 1, 2, 4, 6 and 8. The first
  // peak has the full punch (2.4), the second swings back by 0.4 × 0.75 × 0.5 to 1.85, the third
  // reaches 2.2 and the last is back at 2.
  const Sample samples[] = {{1, 2.2f}, {1, 2.4f}, {2, 2.0f - 0.4f * 0.75f * 0.5f}, {2, 2.2f}, {2, 2.0f}};
  for (const Sample& s : samples) {
    h_.StepFrames(s.frames);
    ExpectNear(go->GetTransform().LocalScale(), glm::vec3(s.scale));
  }
  EXPECT_FALSE(punch.IsActive());
}

TEST_F(TransformTweens, AnchorPosAndSizeDeltaMoveTheRect) {
  auto* go = GameObject::CreateUi("panel");
  auto* rect = go->GetRectTransform();
  engine::DOAnchorPos(*rect, {300.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
  engine::DOSizeDelta(*rect, {200.0f, 50.0f}, 0.5f).SetEase(Ease::Linear);
  h_.StepFrames(4);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 150.0f);
  // The expected sizes rest on a new rect starting at 100 × 100: half way to 200 is 150, half way
  // to 50 is 75.
  EXPECT_FLOAT_EQ(rect->SizeDelta().x, 150.0f);
  EXPECT_FLOAT_EQ(rect->SizeDelta().y, 75.0f);
}

TEST_F(TransformTweens, DestroyedObjectIsNotTouched) {
  auto* go = GameObject::Create("go");
  auto tween = engine::DOLocalMove(go->GetTransform(), {8.0f, 0.0f, 0.0f}, 0.5f);
  // One frame lets the tween begin, so it is already writing to the transform when the object
  // goes.
  h_.Step();
  engine::Destroy(go);
  h_.StepFrames(10);  // the memory is gone after the frame; a touch would show under the sanitizers
  EXPECT_FALSE(tween.IsActive());
}

}  // namespace
