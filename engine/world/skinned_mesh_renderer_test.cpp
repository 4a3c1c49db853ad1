/*
 * Checks on a small hierarchy that bone matrices are relative to the root and that bone slots
 * survive null and destroyed bones.
 */
#include "engine/world/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

TEST(SkinnedMeshRendererTest, BonesAreHeldWeaklyAndPosedFromTheRoot) {
  testing::Harness harness;
  GameObject* root = GameObject::Create("Root");
  root->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  GameObject* arm = GameObject::Create("Arm", root);
  // The root stands at x = 10 and the arm 2 above it, so relative to the root the arm's
  // translation is (0, 2, 0), without the 10.
  arm->GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  GameObject* hand = GameObject::Create("Hand", arm);
  auto* mesh = GameObject::Create("Mesh")->AddComponent<SkinnedMeshRenderer>();
  mesh->SetRootBone(&root->GetTransform());
  // The null in the middle must keep its slot, or the hand would move from index 2 to 1.
  mesh->SetBones({&arm->GetTransform(), nullptr, &hand->GetTransform()});
  EXPECT_EQ(mesh->BoneCount(), 3);
  std::vector<glm::mat4> pose = mesh->BoneMatrices();
  EXPECT_FLOAT_EQ(pose[0][3].y, 2.0f);
  EXPECT_FLOAT_EQ(pose[0][3].x, 0.0f) << "relative to the root";
  EXPECT_EQ(pose[1], glm::mat4(1.0f));
  DestroyImmediate(hand);
  std::vector<Transform*> bones = mesh->Bones();
  EXPECT_EQ(bones[0], &arm->GetTransform());
  EXPECT_EQ(bones[2], nullptr);
  EXPECT_EQ(mesh->RootBone(), &root->GetTransform());
}

}  // namespace
}  // namespace engine
