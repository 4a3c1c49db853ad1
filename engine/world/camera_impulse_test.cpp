/*
 * Checks the path from an impulse source through the shared system to the camera's offset, and the
 * envelope on its own. The first test steps frames because the listener refreshes the offset in a
 * per-frame callback; the second calls the static function directly.
 */
#include "engine/world/camera_impulse_source.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/camera_impulse_listener.h"
#include "engine/world/camera_impulse_system.h"

namespace engine {
namespace {

TEST(CameraImpulseTest, AnImpulseShakesTheViewAlongItsDirectionThenSettles) {
  testing::Harness harness;
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  cameraObject->AddComponent<CameraImpulseListener>();
  // The source sits on a separate object, as impulses reach the listener through the system.
  auto* source = GameObject::Create("Source")->AddComponent<CameraImpulseSource>();
  source->SetDefaultVelocity({0, -1, 0});
  harness.Step();
  EXPECT_EQ(camera->ImpulseOffset(), glm::vec3(0));

  // Half of (0, -1, 0) with a gain of 1 gives the 0.5 limit checked below.
  source->GenerateImpulse(0.5f);
  float largest = 0.0f;
  bool moved = false;
  for (int frame = 0; frame < 30; ++frame) {
    harness.Step();
    glm::vec3 offset = camera->ImpulseOffset();
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
    EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
    largest = std::max(largest, std::abs(offset.y));
    if (offset != glm::vec3(0)) {
      moved = true;
      // The shake moves the picture, not the camera's transform.
      EXPECT_EQ(cameraObject->GetTransform().Position(), glm::vec3(0, 0, -10));
      EXPECT_NE(camera->WorldToScreenPoint({0, 0, 0}).y, 960.0f);
    }
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(largest, 0.2f);
  // The default envelope lasts 0 + 0.2 + 0.7 = 0.9 seconds, so one more second outlasts it.
  harness.RunFor(1.0);
  EXPECT_EQ(camera->ImpulseOffset(), glm::vec3(0));
  EXPECT_EQ(CameraImpulseSystem::Current().ActiveCount(), 0u);
}

TEST(CameraImpulseTest, TheEnvelopeRisesHoldsAndDecays) {
  CameraImpulseSystem::Impulse impulse;
  impulse.attack = 0.1f;
  impulse.sustain = 0.2f;
  impulse.decay = 0.4f;
  EXPECT_FLOAT_EQ(CameraImpulseSystem::Envelope(impulse, 0.05f), 0.5f);
  EXPECT_FLOAT_EQ(CameraImpulseSystem::Envelope(impulse, 0.2f), 1.0f);
  // 0.5 is 0.2 seconds into a decay of 0.4, and half squared is 0.25.
  EXPECT_FLOAT_EQ(CameraImpulseSystem::Envelope(impulse, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(CameraImpulseSystem::Envelope(impulse, 0.8f), 0.0f);
}

}  // namespace
}  // namespace engine
