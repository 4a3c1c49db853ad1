/*
 * Checks transforms on live objects: world poses through parents, reparenting, sibling order,
 * Euler conversion and rect layout. Tests that create objects first set up a Harness, which must
 * outlive them in the test's scope. Expected positions are worked out by hand and compared with a
 * tolerance, while order is compared exactly, as lists of object pointers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"

namespace {

using engine::GameObject;

// Passes only if all three components lie within eps; on failure both vectors are printed.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// The child's (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved by 10
// in x, giving (10, 2, 0). A direction ignores the scale, a vector takes it, and neither takes the
// offset.
TEST(Transform, WorldPoseThroughParents) {
  engine::testing::Harness h;
  auto* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  ExpectNear(child->GetTransform().Position(), {10, 2, 0});
  ExpectNear(child->GetTransform().Up(), {-1, 0, 0});
  ExpectNear(parent->GetTransform().TransformDirection({1, 0, 0}), {0, 1, 0});
  ExpectNear(parent->GetTransform().TransformVector({1, 0, 0}), {0, 2, 0});
  ExpectNear(parent->GetTransform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  ExpectNear(parent->GetTransform().InverseTransformDirection({0, 1, 0}), {1, 0, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
  engine::testing::Harness h;
  auto* a = GameObject::Create("a");
  a->GetTransform().SetPosition({5, 5, 0});
  auto* b = GameObject::Create("b");
  b->GetTransform().SetPosition({1, 1, 0});
  b->GetTransform().SetParent(&a->GetTransform(), true);
  ExpectNear(b->GetTransform().Position(), {1, 1, 0});
  // Keeping world (1, 1) under a parent at (5, 5) needs local (-4, -4).
  ExpectNear(b->GetTransform().LocalPosition(), {-4, -4, 0});
  auto* c = GameObject::Create("c");
  c->GetTransform().SetLocalPosition({1, 1, 0});
  c->GetTransform().SetParent(&a->GetTransform(), false);
  // Here local (1, 1) is kept instead, so the world position becomes (6, 6).
  ExpectNear(c->GetTransform().Position(), {6, 6, 0});
  EXPECT_EQ(a->GetTransform().ChildCount(), 2);
  c->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(a->GetTransform().GetChild(0), &c->GetTransform());
  // Moving c to the front pushes b from place 0 to 1.
  EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 1);
  // A parent cannot become its own descendant's child.
  a->GetTransform().SetParent(&c->GetTransform());
  // The request was refused, so a is still a root.
  EXPECT_EQ(a->Parent(), nullptr);
}

// Picks every step-th element beginning at `from`: (kids, 1, 2) yields the odd places 1, 3, 5 and
// so on.
std::vector<GameObject*> Every(const std::vector<GameObject*>& list, size_t from, size_t step) {
  std::vector<GameObject*> out;
  for (size_t i = from; i < list.size(); i += step) out.push_back(list[i]);
  return out;
}

// Sibling order is what layout and drawing follow: moves out, moves in, destruction and explicit
// sibling indices keep it, for children and for scene roots alike.
TEST(Transform, SiblingOrderSurvivesManyMoves) {
  engine::testing::Harness h;
  auto* parent = GameObject::Create("parent");
  auto* other = GameObject::Create("other");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 40; ++i) kids.push_back(GameObject::Create(std::to_string(i), parent));
  // Takes every second child out of the middle of the list, so both the remaining and the arriving
  // children must keep their order.
  for (size_t i = 1; i < kids.size(); i += 2) kids[i]->GetTransform().SetParent(&other->GetTransform());
  std::vector<GameObject*> evens = Every(kids, 0, 2);
  EXPECT_EQ(parent->Children(), evens);
  EXPECT_EQ(other->Children(), Every(kids, 1, 2));
  // ASSERT stops the test here on a wrong count, before the loop relies on twenty children.
  ASSERT_EQ(parent->GetTransform().ChildCount(), 20);
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(parent->GetTransform().GetChild(k), &evens[k]->GetTransform());
    EXPECT_EQ(evens[k]->GetTransform().GetSiblingIndex(), k);
  }
  kids[38]->GetTransform().SetAsFirstSibling();
  kids[0]->GetTransform().SetAsLastSibling();
  engine::DestroyImmediate(kids[10]);
  // Of the twenty even children one is destroyed, leaving 19: number 38 first, then 2 to 36
  // without 10, then 0 at index 18.
  std::vector<GameObject*> expected{kids[38]};
  for (size_t i = 2; i < 38; i += 2)
    if (i != 10) expected.push_back(kids[i]);
  expected.push_back(kids[0]);
  EXPECT_EQ(parent->Children(), expected);
  EXPECT_EQ(kids[0]->GetTransform().GetSiblingIndex(), 18);

  // Roots: a child moved out becomes the last root; a root moved in leaves the others in order.
  const auto& roots = parent->GetScene()->RootObjects();
  kids[2]->GetTransform().SetParent(nullptr);
  EXPECT_EQ(roots, (std::vector<GameObject*>{parent, other, kids[2]}));
  // This turns the earlier relation round: kids[2] was a child of parent, and is a root by now, so
  // no loop arises.
  parent->GetTransform().SetParent(&kids[2]->GetTransform());
  EXPECT_EQ(parent->GetScene()->RootObjects(), (std::vector<GameObject*>{other, kids[2]}));
  EXPECT_EQ(kids[2]->GetTransform().GetSiblingIndex(), 1);
}

TEST(Transform, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}, {350, 100, 5}};
  for (glm::vec3 euler : cases) {
    glm::quat q = engine::QuatFromEuler(euler);
    glm::quat back = engine::QuatFromEuler(engine::EulerFromQuat(q));
    // q and -q are the same rotation, so the absolute dot product is compared with 1. Comparing
    // angles would fail wherever another triple describes the same turn.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << euler.x << "," << euler.y << "," << euler.z;
  }
  // With x inside -90 to 90 and y and z not negative, the angles themselves must come back.
  ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(RectTransform, AnchorsPivotAndCorners) {
  engine::testing::Harness h;
  auto* root = GameObject::CreateUi("root");
  auto* rootRect = root->GetRectTransform();
  rootRect->SetSizeDelta({1000, 500});
  rootRect->SetPivot({0, 0});
  auto* child = GameObject::CreateUi("child", root);
  auto* rect = child->GetRectTransform();
  // Stretched over the right half, 10 px inset at the top and bottom.
  rect->SetAnchors({0.5f, 0}, {1, 1});
  rect->SetSizeDelta({0, -20});
  rect->SetPivot({0.5f, 0.5f});
  // The anchors span half of 1000 in width and all of 500 in height; the size delta then takes 20
  // off the height.
  EXPECT_EQ(rect->Size(), glm::vec2(500, 480));
  // The centred pivot lies at 500 + 250 and 10 + 240.
  ExpectNear(rect->Position(), {750, 250, 0});
  auto corners = rect->WorldCorners();
  ExpectNear(corners[0], {500, 10, 0});    // bottom-left
  ExpectNear(corners[1], {500, 490, 0});   // top-left
  ExpectNear(corners[2], {1000, 490, 0});  // top-right
  ExpectNear(corners[3], {1000, 10, 0});   // bottom-right
  // A point anchor with an anchored position.
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({100, 50});
  rect->SetAnchoredPosition({20, -30});
  // The anchor is the root's top-left corner (0, 500). Adding (20, -30) gives (20, 470), and the
  // pivot (0, 1) makes that the rect's own top-left corner.
  ExpectNear(rect->WorldCorners()[1], {20, 470, 0});
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 300);
  EXPECT_EQ(rect->Size().x, 300);
  // Setting the local position moves the anchored position to match.
  rect->SetLocalPosition({0, 500, 0});
  // The local position now equals the anchor point, which leaves an offset of zero.
  EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
}

}  // namespace
