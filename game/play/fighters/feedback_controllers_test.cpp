/*
 * Checks two feedback components by what they leave behind: the list of played haptics and the
 * camera's impulse system. Both are configured on an inactive object and then activated, because
 * the switch for playing on activation has to be set before the object wakes. The shake tests read
 * the displacement shortly after an impulse and compare only its direction.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/testing/harness.h"
#include "engine/world/camera_impulse_source.h"
#include "engine/world/camera_impulse_system.h"
#include "game/play/fighters/haptics_controller.h"
#include "game/play/fighters/impulse_controller.h"

namespace Tessmor::Glimmerfold {
namespace {

TEST(HapticsControllerTest, PlaysWhenActivatedOnlyIfAskedAndOnRequest) {
  engine::testing::Harness harness;
  // The record of played haptics is static, so entries from an earlier test would break the exact
  // comparison at the end.
  engine::Haptics::ClearPlayed();
  auto* quiet = engine::GameObject::Create("Quiet");
  quiet->SetActive(false);
  auto* request = quiet->AddComponent<HapticsController>();
  request->hapticsType = Utils::HapticsType::Medium;
  quiet->SetActive(true);
  EXPECT_TRUE(engine::Haptics::Played().empty());
  request->Play();

  auto* eager = engine::GameObject::Create("Eager");
  eager->SetActive(false);
  eager->AddComponent<HapticsController>()->playOnEnable = true;
  eager->SetActive(true);
  // Order matters: the requested Medium comes first, then Soft from the eager component, whose
  // type is left at its default.
  EXPECT_EQ(engine::Haptics::Played(),
            (std::vector<engine::HapticPreset>{engine::HapticPreset::Medium, engine::HapticPreset::Soft}));
}

class ImpulseControllerTest : public ::testing::Test {
 protected:
  ImpulseController* Make(bool randomDirection, bool playOnEnable) {
    auto* object = engine::GameObject::Create("Impulse");
    object->SetActive(false);
    auto* source = object->AddComponent<engine::CameraImpulseSource>();
    source->SetDefaultVelocity({0.0f, -0.25f, 0.0f});
    auto* impulse = object->AddComponent<ImpulseController>();
    impulse->_source = source;
    impulse->force = 2.0f;
    impulse->randomDirection = randomDirection;
    impulse->playOnEnable = playOnEnable;
    object->SetActive(true);
    return impulse;
  }
  // The shake a little after the impulse, as a direction.
  glm::vec3 ShakeDirection() {
    // Looks from 10 ms on in steps of 13 ms and takes the first displacement long enough to
    // normalise, as a shake may be near zero at a given moment.
    for (double t = 0.01; t < 0.2; t += 0.013) {
      glm::vec3 d = engine::CameraImpulseSystem::Current().Displacement(engine::Time::Now() + t);
      if (glm::length(d) > 1e-4f) return glm::normalize(d);
    }
    // Finding no shake gives a zero vector, which fails the callers' axis or length check.
    return glm::vec3(0.0f);
  }

  engine::testing::Harness harness;
};

TEST_F(ImpulseControllerTest, ShakesAlongTheAuthoredDirectionWhenActivated) {
  Make(false, false);
  EXPECT_EQ(engine::CameraImpulseSystem::Current().ActiveCount(), 0u);
  Make(false, true);
  ASSERT_EQ(engine::CameraImpulseSystem::Current().ActiveCount(), 1u);
  glm::vec3 direction = ShakeDirection();
  // The displacement may point either way along the authored line, so the sign is dropped.
  EXPECT_NEAR(std::abs(direction.y), 1.0f, 1e-3f);
}

TEST_F(ImpulseControllerTest, ARandomDirectionIsAUnitVectorOffTheAuthoredLine) {
  engine::Random::InitState(7);
  ImpulseController* impulse = Make(true, false);
  int offAxis = 0;
  for (int i = 0; i < 5; ++i) {
    // The earlier impulse has died away.
    harness.RunFor(2.0);
    engine::CameraImpulseSystem::Current().Displacement(engine::Time::Now());
    ASSERT_EQ(engine::CameraImpulseSystem::Current().ActiveCount(), 0u);
    impulse->GenerateImpulse();
    glm::vec3 direction = ShakeDirection();
    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-3f);
    // 0.99 is the cosine of about 8 degrees: a direction closer to the vertical counts as on the
    // line, and one of the five may be so by chance.
    if (std::abs(direction.y) < 0.99f) ++offAxis;
  }
  EXPECT_GE(offAxis, 4);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
