/*
 * Tests ray queries, trigger contacts and box overlaps in small scenes whose distances can be
 * worked out by hand. Scene tests create a harness before their objects and move time on by
 * stepping it. Trigger tests share a journal in which each call leaves a line naming the receiver
 * and then the other object, so both the number and the order of calls can be compared. The last
 * test works on plain boxes and needs no scene.
 */
#include "engine/world/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider.h"
#include "engine/world/box_collider_2d.h"
#include "engine/world/physics_system.h"
#include "engine/world/trigger_handler.h"

namespace engine {
namespace {

// Makes an object with a box collider that is a unit cube at scale 1, so `scale` is also its size
// in the world.
GameObject* Box(const char* name, glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetLocalScale(scale);
  object->AddComponent<BoxCollider>();
  return object;
}

TEST(PhysicsTest, RaysReportTheNearestHitWithItsDistance) {
  testing::Harness harness;
  GameObject* near = Box("Near", {0, 0, 5});
  GameObject* far = Box("Far", {0, 0, 20}, {4, 4, 4});
  // Ten units to the side of the ray, so it must be missing from every result.
  Box("Aside", {10, 0, 5});
  Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(&hit.collider->GetGameObject(), near);
  // The centre is at 5 and the half size is 0.5, so the front face is at 4.5.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
  EXPECT_FLOAT_EQ(hit.normal.z, -1.0f);

  std::vector<RaycastHit> all = Physics::RaycastAll(ray);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[1].collider->GetGameObject(), far);
  EXPECT_FLOAT_EQ(all[1].distance, 18.0f);  // scaled: its front face is at 20 − 2

  // Room for one of the two hits, which must then be the nearest.
  std::array<RaycastHit, 1> one;
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, one), 1);
  EXPECT_EQ(&one[0].collider->GetGameObject(), near);
  // The front face at 4.5 lies beyond the limit of 4.
  EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f));  // too short
  // Both boxes in line are behind this ray, and hits behind the origin do not count.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
}

TEST(PhysicsTest, AllHitsComeNearestFirstAndEqualDistancesInTheOrderTheCollidersWereMade) {
  testing::Harness harness;
  // Each number is the distance to the front face: C30 has its centre at 30.5 and a half depth of
  // 0.5. They are made out of order so that the sorting has work to do.
  const char* names[] = {"C30", "A10", "B20", "A10wide", "D40", "B20tall"};
  const glm::vec3 places[] = {{0, 0, 30.5f}, {0, 0, 10.5f}, {0, 0, 20.5f}, {0, 0, 10.5f}, {0, 0, 40.5f}, {0, 0, 20.5f}};
  // The wide and tall boxes grow in x or y but keep their depth, so they tie exactly with their
  // partners.
  const glm::vec3 scales[] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {3, 3, 1}, {1, 1, 1}, {1, 5, 1}};
  for (int i = 0; i < 6; ++i) Box(names[i], places[i], scales[i]);
  std::vector<std::string> order;
  for (const RaycastHit& hit : Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})))
    order.push_back(hit.collider->GetGameObject().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"A10", "A10wide", "B20", "B20tall", "C30", "D40"}));
  // The nearest of two at one distance is the first made.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->GetGameObject().Name(), "A10");
}

TEST(PhysicsTest, RotatedBoxesAndRaysFromInside) {
  testing::Harness harness;
  GameObject* box = Box("Turned", {0, 0, 10});
  box->GetTransform().SetEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
  // Turned 45°, the box shows its edge: half a diagonal in front of its centre.
  EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.5f), 1e-4f);
  // A ray starting at the box's centre does not hit that box.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}), hit));
  // The same ray hit at the start of this test, so the miss comes from disabling the collider.
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

struct Journal {
  std::vector<std::string> lines;
};

// Handles both kinds of trigger, so one component shows which kind fired: "<" marks 3D and "<<"
// marks 2D.
class TriggerLog : public Component, public ITriggerHandler, public ITriggerHandler2D {
 public:
  // Tests set this before stepping, as the handlers use it without a check.
  Journal* journal = nullptr;
  void OnTriggerEnter(Collider& other) override {
    journal->lines.push_back(GetGameObject().Name() + "<" + other.GetGameObject().Name());
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    journal->lines.push_back(GetGameObject().Name() + "<<" + other.GetGameObject().Name());
  }
};

TEST(PhysicsTest, TriggerContactsAreReportedOnceWhenTheyBegin) {
  testing::Harness harness;
  Journal journal;
  // Two units wide, so the zone reaches x = 1.
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  zone->AddComponent<TriggerLog>()->journal = &journal;
  GameObject* ball = Box("Ball", {5, 0, 0});
  ball->AddComponent<TriggerLog>()->journal = &journal;
  GameObject* rock = Box("Rock", {-5, 0, 0});
  rock->AddComponent<TriggerLog>()->journal = &journal;

  harness.Step();
  EXPECT_TRUE(journal.lines.empty());
  // The ball now reaches back to x = 0.7, inside the zone.
  ball->GetTransform().SetPosition({1.2f, 0, 0});
  harness.Step();
  // The overlap continues through this second step, which must add no lines.
  harness.Step();
  // The zone was made first, so it comes first in the pair and is told first.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Zone<Ball", "Ball<Zone"}));
  // Leaving and coming back is a new contact.
  ball->GetTransform().SetPosition({5, 0, 0});
  // This step sees the pair apart and forgets it; without it, the return would look like one
  // unbroken contact.
  harness.Step();
  ball->GetTransform().SetPosition({0, 0, 0});
  harness.Step();
  // Two lines from the first contact and two from the second.
  EXPECT_EQ(journal.lines.size(), 4u);
  // Two solid colliders do not trigger.
  journal.lines.clear();
  zone->GetComponent<BoxCollider>()->SetIsTrigger(false);
  // The rock now overlaps both the zone and the ball, but none of the three is a trigger any more.
  rock->GetTransform().SetPosition({0.5f, 0, 0});
  harness.Step();
  EXPECT_TRUE(journal.lines.empty());
}

// A handler that runs the contact step again while the first step is still telling its contacts.
class SteppingTriggerLog : public TriggerLog {
 public:
  void OnTriggerEnter(Collider& other) override {
    // The line is written before the nested step. That step finds the pair already current, so the
    // handler is not called again for it and the nesting ends.
    TriggerLog::OnTriggerEnter(other);
    PhysicsSystem::Current().Step();
  }
};

TEST(PhysicsTest, AHandlerSteppingTheContactsAgainDoesNotDisturbTheContactsBeingTold) {
  testing::Harness harness;
  Journal journal;
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  zone->AddComponent<SteppingTriggerLog>()->journal = &journal;
  GameObject* ball = Box("Ball", {5, 0, 0});
  ball->AddComponent<TriggerLog>()->journal = &journal;
  GameObject* coin = Box("Coin", {-5, 0, 0});
  coin->AddComponent<TriggerLog>()->journal = &journal;
  // Nothing touches yet, so both contacts will be new in the same later step.
  harness.Step();
  ball->GetTransform().SetPosition({1.2f, 0, 0});
  // Ball and coin reach the zone from opposite sides in one step, so one contact is still waiting
  // to be told when the zone's handler starts the nested step.
  coin->GetTransform().SetPosition({-1.2f, 0, 0});
  harness.Step();
  // One more step would reveal a contact told twice.
  harness.Step();
  // Both contacts are told once, to both sides; the nested steps find nothing new.
  std::vector<std::string> sorted = journal.lines;
  // Sorted because this test is about which lines appear and how often, not their order.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"Ball<Zone", "Coin<Zone", "Zone<Ball", "Zone<Coin"}));
}

TEST(PhysicsTest, TwoDimensionalTriggersMeetOnlyEachOther) {
  testing::Harness harness;
  Journal journal;
  GameObject* pad = GameObject::Create("Pad");
  auto* padCollider = pad->AddComponent<BoxCollider2D>();
  padCollider->SetIsTrigger(true);
  // The pad reaches x = 1, while the coin at x = 3 starts at 2.5.
  padCollider->SetSize({2, 2});
  pad->AddComponent<TriggerLog>()->journal = &journal;
  GameObject* coin = GameObject::Create("Coin");
  coin->GetTransform().SetPosition({3, 0, 7});  // z plays no part in 2D
  coin->AddComponent<BoxCollider2D>();
  coin->AddComponent<TriggerLog>()->journal = &journal;
  // Sits right on the pad, which is a trigger, so a line would appear if 3D and 2D colliders were
  // compared with each other.
  Box("Solid3D", {0, 0, 0})->AddComponent<TriggerLog>()->journal = &journal;
  harness.Step();
  EXPECT_TRUE(journal.lines.empty());
  // The coin now starts at x = 0.9, inside the pad, although z is still 7.
  coin->GetTransform().SetPosition({1.4f, 0.2f, 7});
  harness.Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Pad<<Coin", "Coin<<Pad"}));
}

TEST(PhysicsTest, OrientedBoxesSeparateAlongTheirAxes) {
  OrientedBox a, b;
  // Two half sizes of 0.5 reach 1.0 together, less than the 1.1 between the centres.
  b.center = {1.1f, 0, 0};
  EXPECT_FALSE(a.Overlaps(b));
  // Turned 45° about z, b reaches √2 / 2 towards a along x.
  float s = std::sqrt(0.5f);
  // Axes must stay unit length and perpendicular, as the overlap test measures along them; s² + s²
  // = 1 keeps that. The reach along x is now 0.5 + 0.707 = 1.207, more than 1.1.
  b.axes[0] = {s, s, 0};
  b.axes[1] = {-s, s, 0};
  EXPECT_TRUE(a.Overlaps(b));
  // The centres are now 1.25 apart, just beyond the reach of 1.207.
  b.center = {1.25f, 0, 0};
  EXPECT_FALSE(a.Overlaps(b));
}

}  // namespace
}  // namespace engine
