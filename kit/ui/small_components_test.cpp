/*
 * Exercises several small components, each in a scene of its own: spinning, scaling along a curve,
 * passing on trigger contacts and binding bones by name. Where motion is tested, the harness gets
 * a fixed frame length, so the expected values follow from simple arithmetic. Components that read
 * their settings on activation are configured first, either on an inactive object or inside a
 * build scope.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/skinned_mesh_renderer.h"
#include "kit/ui/curve_scale_controller.h"
#include "kit/ui/rotation.h"
#include "kit/ui/skinned_mesh_utils.h"
#include "kit/ui/trigger_controller.h"
#include "kit/ui/trigger_controller_2d.h"

namespace Tessmor::Brackenkit {
namespace {

TEST(SmallComponentsTest, RotationSpinsAboutItsOwnAxes) {
  engine::testing::Harness harness{{.delta = 0.5}};
  auto* object = engine::GameObject::Create("Spinner");
  // The starting tilt makes the local z axis differ from the world's, so a spin about the world
  // axis would fail the check.
  object->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  object->AddComponent<Rotation>()->rotation = {0.0f, 0.0f, 90.0f};
  harness.Step();
  // 45° about the local z axis, which the 90° turn about x points along world -y.
  glm::quat expected =
      engine::QuatFromEuler({90.0f, 0.0f, 0.0f}) * engine::QuatFromEuler({0.0f, 0.0f, 45.0f});
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
  // for a match; the absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(object->GetTransform().LocalRotation(), expected)), 1.0f, 1e-5f);
}

TEST(SmallComponentsTest, CurveScaleWalksTheCurveFromItsStartOnEachActivation) {
  engine::testing::Harness harness{{.delta = 0.25}};
  auto* object = engine::GameObject::Create("Pulse");
  // Inactive while speed, multiplier and curve are set, so that the activation below starts with
  // all of them in place.
  object->SetActive(false);
  auto* pulse = object->AddComponent<CurveScaleController>();
  pulse->speed = 2.0f;
  pulse->scaleMultiplier = {1.0f, 2.0f, 3.0f};
  pulse->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  object->SetActive(true);
  // One frame of 0.25 s at speed 2 reaches 0.5 on the curve, which is linear and gives 0.5; times
  // {1, 2, 3} that is {0.5, 1, 1.5}.
  harness.Step();
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(0.5f, 1.0f, 1.5f));
  // Four frames in all amount to 4 × 0.5 = 2, well beyond the last key at 1, where the curve's
  // value is 1.
  harness.StepFrames(3);
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.0f, 2.0f, 3.0f)) << "held past the last key";
  // Had the walk carried on across this switch, the scale would still be the full multiplier after
  // the next step.
  object->SetActive(false);
  object->SetActive(true);
  harness.Step();
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(0.5f, 1.0f, 1.5f));
}

TEST(SmallComponentsTest, TriggerControllersPassTheirArguments) {
  engine::testing::Harness harness;
  auto* zone = engine::GameObject::Create("Zone");
  // The zone carries both a 3D and a 2D trigger, and so does the ball with its colliders, so one
  // move tests both controllers.
  zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* pad = zone->AddComponent<engine::BoxCollider2D>();
  pad->SetIsTrigger(true);
  auto* trigger = zone->AddComponent<TriggerController>();
  auto* trigger2d = zone->AddComponent<TriggerController2D>();
  std::vector<std::pair<TriggerController*, engine::Collider*>> calls3d;
  std::vector<engine::Collider2D*> calls2d;
  trigger->onTriggerEnter.Add(
      [&](TriggerController* self, engine::Collider* other) { calls3d.emplace_back(self, other); });
  trigger2d->onTriggerEnter.Add([&](engine::Collider2D* other) { calls2d.push_back(other); });
  auto* ball = engine::GameObject::Create("Ball");
  // Starts clear of the zone, so the first step proves that nothing fires without contact and the
  // later move counts as an entry.
  ball->GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  auto* ball3d = ball->AddComponent<engine::BoxCollider>();
  auto* ball2d = ball->AddComponent<engine::BoxCollider2D>();
  harness.Step();
  EXPECT_TRUE(calls3d.empty());
  ball->GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
  harness.Step();
  ASSERT_EQ(calls3d.size(), 1u);
  // The 3D event passes the controller itself along with the other collider; the 2D event passes
  // just the other collider.
  EXPECT_EQ(calls3d[0].first, trigger);
  EXPECT_EQ(calls3d[0].second, ball3d);
  EXPECT_EQ(calls2d, (std::vector<engine::Collider2D*>{ball2d}));
}

// A character template: a skinned mesh bound to its own root and two bones.
engine::Template<engine::SkinnedMeshRenderer> SkinTemplate() {
  // A static local registers the template on the first call only; later calls return the same
  // asset.
  static engine::TemplateAsset* asset =
      engine::TemplateAsset::Register("SkinTest.Body", [](engine::GameObject* parent) {
        engine::BuildScope build;
        auto* body = engine::GameObject::Create("Body", parent);
        auto* hips = engine::GameObject::Create("Hips", body);
        auto* spine = engine::GameObject::Create("Spine", hips);
        auto* tail = engine::GameObject::Create("Tail", hips);
        auto* mesh = body->AddComponent<engine::SkinnedMeshRenderer>();
        mesh->SetRootBone(&hips->GetTransform());
        // The order matters to the binding test, which expects Spine at index 0 and Tail at index
        // 1.
        mesh->SetBones({&spine->GetTransform(), &tail->GetTransform()});
        return body;
      });
  return asset;
}

TEST(SmallComponentsTest, SkinnedMeshUtilsBindsBonesByNameAroundItsObject) {
  engine::testing::Harness harness;
  auto* rig = engine::GameObject::Create("Rig");
  auto* hips = engine::GameObject::Create("Hips", rig);
  // An extra level between Hips and Spine that the template lacks: the bone can be found only by a
  // search through all depths, not by the template's path.
  auto* lower = engine::GameObject::Create("Lower", hips);
  auto* spine = engine::GameObject::Create("Spine", lower);
  engine::SkinnedMeshRenderer* mesh = nullptr;
  SkinnedMeshUtils* utils = nullptr;
  {
    // The template must be assigned before activation, which returns early without one. Closing
    // the scope activates the component and so binds the bones, which is why SetBones is not
    // called here.
    engine::BuildScope build;
    auto* skin = engine::GameObject::Create("Skin", rig);
    mesh = skin->AddComponent<engine::SkinnedMeshRenderer>();
    utils = skin->AddComponent<SkinnedMeshUtils>();
    utils->prefab = SkinTemplate();
  }
  EXPECT_EQ(utils->SkinnedMeshRenderer(), mesh);
  EXPECT_EQ(mesh->RootBone(), &hips->GetTransform());
  std::vector<engine::Transform*> bones = mesh->Bones();
  // The list keeps the template's length of two even though only one of its bones exists in this
  // rig.
  ASSERT_EQ(bones.size(), 2u);
  EXPECT_EQ(bones[0], &spine->GetTransform()) << "found deep below the parent";
  EXPECT_EQ(bones[1], nullptr) << "no Tail in this rig";
}

}  // namespace
}  // namespace Tessmor::Brackenkit
