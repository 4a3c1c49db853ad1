/*
 * Plays clips on a model's animator and checks how a child blade follows them. The animator's own
 * clips are given no curves, so the turn and the red seen on the blade come from its track for
 * "Swing", the only one it has.
 */
#include "game/play/fighters/fighter_part.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/world/mesh_renderer.h"

namespace Tessmor::Glimmerfold {
namespace {

engine::AnimationCurve Line(float from, float to, float length) {
  return engine::AnimationCurve::Linear(0.0f, from, length, to);
}

class FighterPartTest : public ::testing::Test {
 protected:
  FighterPartTest() {
    auto* model = engine::GameObject::Create("Model");
    animator = model->AddComponent<engine::Animator>();
    animator->AddClip(engine::AnimationClip("Idle", 1.0f, true));
    animator->AddClip(engine::AnimationClip("Swing", 1.0f));
    animator->AddClip(engine::AnimationClip("Hit", 1.0f));
    auto* object = engine::GameObject::Create("Blade", model);
    mesh = object->AddComponent<engine::MeshRenderer>();
    // Set before the part is added, as the part reads its base colour from the renderer when
    // created.
    mesh->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    part = object->AddComponent<FighterPart>();
    part->animator = animator;
    part->renderer = mesh;
    FighterPart::Track swing{engine::AnimationClip("Swing", 1.0f), {}};
    swing.motion.SetCurve(engine::PoseChannel::RotationZ, Line(0.0f, 90.0f, 1.0f));
    swing.tint[0] = Line(0.5f, 1.0f, 1.0f);
    part->AddTrack(std::move(swing));
    animator->Play("Idle");
  }

  // Folds an angle given as 0 to 360 into a signed one: 350 is read as -10, so a small backward
  // turn stays near zero.
  float Turn() const {
    float z = part->GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }

  engine::testing::Harness harness;
  engine::Animator* animator = nullptr;
  engine::MeshRenderer* mesh = nullptr;
  FighterPart* part = nullptr;
};

TEST_F(FighterPartTest, FollowsTheClipOfItsAnimatorWithItsOwnMotionAndTint) {
  animator->Play("Swing");
  harness.RunFor(0.5);
  // Half of the 1 s clip: a turn of 90 degrees gives 45, and red from 0.5 to 1 gives 0.75. The 3
  // degrees allow about 0.033 s of frame timing.
  EXPECT_NEAR(Turn(), 45.0f, 3.0f);
  EXPECT_NEAR(mesh->Color().r, 0.75f, 0.02f);
  EXPECT_FLOAT_EQ(mesh->Color().g, 0.5f) << "channels without a curve keep the part's colour";
}

TEST_F(FighterPartTest, AClipWithoutATrackShowsThePartAtRest) {
  animator->Play("Swing");
  harness.RunFor(0.5);
  animator->Play("Hit");
  harness.Step();
  EXPECT_NEAR(Turn(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(mesh->Color().r, 0.5f);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
