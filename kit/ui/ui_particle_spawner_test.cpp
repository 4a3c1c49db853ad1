/*
 * Checks the spawner against a canvas and a pool, stepping the engine with a fixed frame time so
 * that velocities, positions and ages have known values. The fixture builds the scene, Data makes
 * a request whose defaults keep particles alive and still, and P reads a slot. Many expected
 * numbers depend on the order of work within a frame, so reordering the update breaks them.
 */
#include "kit/ui/ui_particle_spawner.h"

#include <memory>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "kit/services/pool_manager.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

using SpawnData = UIParticleSpawner::SpawnData;
using AttractionSettings = UIParticleSpawner::AttractionSettings;

engine::Template<engine::RectTransform> DotTemplate() {
  static engine::TemplateAsset* asset =
      engine::TemplateAsset::Register("ParticleTest.Dot", [](engine::GameObject* parent) {
        return &testing::MakeRect(parent, "Dot", {0.0f, 0.0f}, {10.0f, 10.0f})->GetGameObject();
      });
  return asset;
}

class UIParticleSpawnerTest : public ::testing::Test {
 protected:
  UIParticleSpawnerTest() {
    canvas = testing::MakeCanvas("Canvas");
    pool = engine::GameObject::Create("Pool")->AddComponent<PoolManager>();
    engine::RectTransform* area = testing::MakeStretched(canvas.object, "Spawner");
    spawner = area->GetGameObject().AddComponent<UIParticleSpawner>();
    spawner->poolManager = pool;
  }

  // Ten seconds is 500 frames at the fixture's frame time, so particles do not expire unless a
  // test asks for it; speed 0 leaves them where they spawned.
  std::shared_ptr<SpawnData> Data(int count, float lifetime = 10.0f, glm::vec2 speed = {0.0f, 0.0f}) {
    auto data = std::make_shared<SpawnData>();
    data->count = count;
    data->prefab = DotTemplate();
    data->lifetime = lifetime;
    data->speedMinMax = speed;
    return data;
  }
  const UIParticleSpawner::ParticleInfo& P(int slot) const { return spawner->Particle(slot); }

  engine::testing::Harness harness{{.delta = 0.02}};
  testing::TestCanvas canvas;
  PoolManager* pool = nullptr;
  UIParticleSpawner* spawner = nullptr;
};

TEST_F(UIParticleSpawnerTest, AFullBufferDropsTheRestOfARequest) {
  spawner->Spawn(Data(998));
  EXPECT_EQ(spawner->NumParticles(), 998);
  spawner->Spawn(Data(5));
  EXPECT_EQ(spawner->NumParticles(), 1000);
  // Two of the five fit. Room is checked before an image is taken, so the three dropped ones leave
  // nothing active in the pool.
  EXPECT_EQ(pool->activeItems.size(), 1000u);
}

// The three calls stop on different conditions: a count of 0, an empty template and missing data.
TEST_F(UIParticleSpawnerTest, NothingSpawnsWithoutATemplateOrAPositiveCount) {
  auto data = Data(0);
  spawner->Spawn(data);
  data->count = 3;
  data->prefab = {};
  spawner->Spawn(data);
  spawner->Spawn(nullptr);
  EXPECT_EQ(spawner->NumParticles(), 0);
}

TEST_F(UIParticleSpawnerTest, SpawnedParticlesStartAtTheSpawnerWithTheirSlotAndASpeedFromTheRange) {
  spawner->Spawn(Data(3, 10.0f, {40.0f, 50.0f}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(P(i).index, i);
    EXPECT_EQ(P(i).element->Parent(), &spawner->GetTransform());
    EXPECT_EQ(P(i).element->LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(P(i).element->GetGameObject().ActiveSelf());
    float speed = glm::length(P(i).vel);
    EXPECT_GE(speed, 40.0f - 1e-3f);
    EXPECT_LE(speed, 50.0f + 1e-3f);
    EXPECT_FLOAT_EQ(P(i).lifetime, 10.0f);
  }
}

TEST_F(UIParticleSpawnerTest, DampingFifteenAtFiftyFramesASecondRemovesThirtyPercentPerFrame) {
  auto data = Data(1, 10.0f, {100.0f, 100.0f});
  data->damping = 15.0f;
  spawner->Spawn(data);
  glm::vec2 start = P(0).element->AnchoredPosition();
  // The range holds the single value 100, so dividing by it leaves the unit direction.
  glm::vec2 direction = P(0).vel / 100.0f;
  harness.Step();
  EXPECT_NEAR(glm::length(P(0).vel), 70.0f, 1e-3f);
  // The image moves by the velocity after damping: 100 × (1 − 15 × 0.02) = 70, and 70 × 0.02 s is
  // 1.4 units, not 2.
  EXPECT_NEAR(glm::distance(P(0).element->AnchoredPosition(), start + direction * 70.0f * 0.02f), 0.0f,
              1e-3f);
  harness.Step();
  EXPECT_NEAR(glm::length(P(0).vel), 49.0f, 1e-3f);
}

TEST_F(UIParticleSpawnerTest, TheFirstFramesScaleIsTheCurveAtZero) {
  auto plain = Data(1);
  auto curved = Data(1, 2.0f);
  curved->sizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
  spawner->Spawn(plain);
  spawner->Spawn(curved);
  harness.Step();
  // The default curve has no keys: the particle has scale 0.
  EXPECT_EQ(P(0).element->LocalScale(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(P(1).element->LocalScale().x, 0.5f);
  // 0.02 s of a 2 s life. The next frame reads the curve at that point: 0.5 + 0.01 = 0.51.
  EXPECT_FLOAT_EQ(P(1).lifetimeNormalized, 0.01f);
  harness.Step();
  EXPECT_FLOAT_EQ(P(1).element->LocalScale().x, 0.51f);
}

TEST_F(UIParticleSpawnerTest, ADeadParticleIsRemovedInTheFirstFrameItsTimeExceedsItsLifetime) {
  // Sums of 0.25 are exact in binary, so after four frames the time is exactly 1 and the strict
  // comparison lets a fifth frame run; the sixth removes the particle.
  harness.SetDelta(0.25);
  spawner->Spawn(Data(1, 1.0f));
  harness.StepFrames(5);
  EXPECT_FLOAT_EQ(P(0).time, 1.25f) << "time 1 did not exceed lifetime 1, so it lived one frame more";
  harness.Step();
  EXPECT_EQ(spawner->NumParticles(), 0);
  EXPECT_TRUE(pool->activeItems.empty());
}

TEST_F(UIParticleSpawnerTest, TheParticleMovedIntoARemovedSlotIsUpdatedInTheNextFrame) {
  // A particle with lifetime 0 still survives its first frame, because its time of 0 is not
  // greater than 0.
  spawner->Spawn(Data(1, 0.0f));
  spawner->Spawn(Data(2, 10.0f, {100.0f, 100.0f}));
  engine::RectTransform* third = P(2).element.Get();
  harness.Step();
  const glm::vec2 thirdAt = third->AnchoredPosition();
  harness.Step();  // the first particle's time now exceeds its lifetime of 0
  ASSERT_EQ(spawner->NumParticles(), 2);
  EXPECT_EQ(P(0).element.Get(), third);
  EXPECT_EQ(P(0).index, 0);
  // Moved into slot 0 after the walk had passed it: this frame left it as it was.
  EXPECT_FLOAT_EQ(P(0).time, 0.02f);
  EXPECT_EQ(third->AnchoredPosition(), thirdAt);
  // Slot 1 was updated in both frames; from here on the moved particle stays one frame, 0.02 s,
  // behind it.
  EXPECT_FLOAT_EQ(P(1).time, 0.04f);
  harness.Step();
  EXPECT_FLOAT_EQ(P(0).time, 0.04f);
  EXPECT_NE(third->AnchoredPosition(), thirdAt);
  EXPECT_FLOAT_EQ(P(1).time, 0.06f);
}

TEST_F(UIParticleSpawnerTest, LinearAttractionAtSpeedOneReachesTheAttractorAfterOneSecond) {
  harness.SetDelta(0.25);
  auto data = Data(1);
  data->useAttraction = true;
  data->attractionSettings = std::make_shared<AttractionSettings>();
  // Target and dot both come from MakeRect and share parent and anchors, so their anchored
  // positions can be compared directly.
  data->attractionSettings->attractor =
      testing::MakeRect(&spawner->GetGameObject(), "Target", {500.0f, 0.0f}, {10, 10});
  spawner->Spawn(data);
  engine::RectTransform* element = P(0).element.Get();
  // Sets a start exactly 500 units from the target, wherever the spawn point lies in anchored
  // coordinates.
  element->SetAnchoredPosition({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(P(0).attractionSpeed, 1.0f);
  // The strength grows by 0.25 a frame and takes that share of the rest: 500 × 0.25 = 125, then
  // 375 × 0.5 more gives 312.5, then 187.5 × 0.75 more gives 453.125.
  const float expected[] = {125.0f, 312.5f, 453.125f};
  for (float x : expected) {
    harness.Step();
    ASSERT_EQ(spawner->NumParticles(), 1);
    EXPECT_FLOAT_EQ(element->AnchoredPosition().x, x);
  }
  // Strength 1 covers the whole rest, so the particle lands and is removed in the same frame.
  harness.Step();
  EXPECT_EQ(element->AnchoredPosition(), glm::vec2(500.0f, 0.0f));
  EXPECT_EQ(spawner->NumParticles(), 0);
}

TEST_F(UIParticleSpawnerTest, SpawnDataWithoutAttractionSettingsSpawnsWithoutAttraction) {
  auto data = Data(2, 10.0f, {10.0f, 10.0f});
  // The flag alone is not enough: without settings there is no attractor and the strength stays 0.
  data->useAttraction = true;
  spawner->Spawn(data);
  ASSERT_EQ(spawner->NumParticles(), 2);
  EXPECT_FLOAT_EQ(P(0).attractionSpeed, 0.0f);
  harness.StepFrames(3);
  EXPECT_EQ(spawner->NumParticles(), 2);
  EXPECT_FLOAT_EQ(P(0).attractionStrength, 0.0f);
}

TEST_F(UIParticleSpawnerTest, AParticleWhoseImageWasDestroyedIsRemoved) {
  spawner->Spawn(Data(2));
  engine::RectTransform* survivor = P(1).element.Get();
  // The particle's reference then yields null, so the update frees the slot without releasing an
  // image, and the last particle takes slot 0.
  engine::DestroyImmediate(&P(0).element->GetGameObject());
  harness.Step();
  ASSERT_EQ(spawner->NumParticles(), 1);
  EXPECT_EQ(P(0).element.Get(), survivor);
}

TEST_F(UIParticleSpawnerTest, CalculateAttractionPullsAndDamps) {
  // x is 10 × 0.5 − 1 × 2 = 3 and y is 20 × 0.5 − 2 × 2 = 6; the z values take no part in the
  // result.
  glm::vec2 force = UIParticleSpawner::CalculateAttraction({0, 0, 0}, {10, 20, 5}, {1, 2, 3}, 0.5f, 2.0f);
  EXPECT_EQ(force, glm::vec2(3.0f, 6.0f));
}

TEST(UIParticleSpawnerRecords, CompareByValueAndPrintTheirFields) {
  UIParticleSpawner::AttractionSettings a, b;
  EXPECT_EQ(a, b);
  b.attractionSpeedMinMax = {1.0f, 2.0f};
  EXPECT_FALSE(a == b);
  EXPECT_EQ(a.ToString(),
            "AttractionSettings { attractionStrength = 0, attractor = null, attractionTakeOverCurve = "
            "AnimationCurve(2 keys), attractionSpeedMinMax = (1, 1) }");
  UIParticleSpawner::Settings s, t;
  EXPECT_EQ(s, t);
  t.sizeOverLifetime.AddKey(0.0f, 1.0f);
  EXPECT_FALSE(s == t);
  EXPECT_NE(s.ToString().find("Settings { delayMinMax = (0, 0), speedMinMax = (0, 0), lifetime = 1,"),
            std::string::npos);
  UIParticleSpawner::ParticleInfo p, q;
  EXPECT_EQ(p, q);
  q.data = std::make_shared<UIParticleSpawner::SpawnData>();
  EXPECT_FALSE(p == q);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
