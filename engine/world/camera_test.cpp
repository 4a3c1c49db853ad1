/*
 * Checks projection, picking rays, main-camera choice and plane intersection against hand-worked
 * numbers. Each test starts from a fresh fixture: a 1080 by 1920 screen and a default perspective
 * camera at (0, 0, -10) looking along +z. The world origin therefore begins at pixel (540, 960),
 * 10 units away, and many expected values build on that.
 */
#include "engine/world/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/world/plane.h"

namespace engine {
namespace {

// Compares each component within an absolute tolerance. The label tells the calls apart, since a
// failure is reported at a line inside this helper.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct CameraFixture : ::testing::Test {
  // Built together with the fixture, so it exists before SetUp creates any object and lasts until
  // the test ends.
  testing::Harness harness;
  Camera* camera = nullptr;

  void SetUp() override {
    Screen::SetSize(1080, 1920);
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform().SetPosition({0, 0, -10});
    camera = object->AddComponent<Camera>();
  }
};

TEST_F(CameraFixture, PerspectiveProjectionOfKnownPoints) {
  // The point straight ahead lands in the middle, its distance as z.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, 1e-3f, "centre");
  // At distance 10 the top edge of a 60° view is 10 · tan 30° above the axis.
  float top = 10.0f * std::tan(glm::radians(30.0f));
  // The top edge is at about 5.77 units, which maps to the full height of 1920.
  ExpectNear(camera->WorldToScreenPoint({0, top, 0}), {540, 1920, 10}, 1e-2f, "top edge");
  // The half-width is the half-height times the aspect of 0.5625, about 3.25 units.
  ExpectNear(camera->WorldToScreenPoint({top * 1080.0f / 1920.0f, 0, 0}), {1080, 960, 10}, 1e-2f,
             "right edge");
  ExpectNear(camera->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10}, 1e-4f, "viewport");
  ExpectNear(camera->ScreenToViewportPoint({270, 480, 3}), {0.25f, 0.25f, 3}, 1e-6f, "screen to viewport");
  ExpectNear(camera->ViewportToScreenPoint({0.25f, 0.25f, 3}), {270, 480, 3}, 1e-4f, "viewport to screen");
}

TEST_F(CameraFixture, ProjectionsRoundTripForBothKindsAndAnyPose) {
  // Covers both projection kinds, each with an unrotated and a rotated pose; the last looks
  // straight down from a height of 5.
  const struct {
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
  } poses[] = {
      {false, {0, 0, -10}, {0, 0, 0}},
      {false, {3, 8, -6}, {50, -20, 10}},
      {true, {0, 0, -10}, {0, 0, 0}},
      {true, {-2, 5, 1}, {90, 0, 0}},
  };
  const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 1, 2}, {0.2f, 0.3f, -1}};
  for (const auto& pose : poses) {
    camera->SetOrthographic(pose.orthographic);
    camera->SetOrthographicSize(6);
    camera->GetTransform().SetPosition(pose.position);
    camera->GetTransform().SetEulerAngles(pose.euler);
    for (glm::vec3 p : points) {
      glm::vec3 screen = camera->WorldToScreenPoint(p);
      // Points nearer than the near plane are skipped, because the picking ray starts on that
      // plane and runs away from them.
      if (screen.z <= camera->NearClipPlane()) continue;
      ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f, "screen round trip");
      ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f,
                 "viewport round trip");
      // The ray through the point's screen position passes through the point.
      Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
      // The dot product is the distance along the ray to the spot closest to p, which holds only
      // for a direction of unit length. If the ray misses p, that spot differs from it.
      glm::vec3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
      ExpectNear(along, p, 1e-3f, "ray");
    }
  }
}

TEST_F(CameraFixture, OrthographicSizeIsHalfThePictureHeight) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(4);
  ExpectNear(camera->WorldToScreenPoint({0, 4, 0}), {540, 1920, 10}, 1e-3f, "top");
  // 50 units further away the point keeps its pixel, and only z grows from 10 to 60.
  ExpectNear(camera->WorldToScreenPoint({0, 4, 50}), {540, 1920, 60}, 1e-3f, "depth does not shrink");
  // An off-centre pixel is used because the central ray would point forward in a perspective view
  // too.
  Ray ray = camera->ScreenPointToRay(glm::vec2(100, 200));
  ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "parallel rays");
}

TEST_F(CameraFixture, RaysMeetPlanes) {
  // Ten up and ten back, pitched down by 45 degrees, puts the origin on the central ray.
  camera->GetTransform().SetPosition({0, 10, -10});
  camera->GetTransform().SetEulerAngles({45, 0, 0});
  Plane ground({0, 1, 0}, {0, 0, 0});
  float enter = 0;
  ASSERT_TRUE(ground.Raycast(camera->ScreenPointToRay(glm::vec2(540, 960)), enter));
  ExpectNear(camera->ScreenPointToRay(glm::vec2(540, 960)).GetPoint(enter), {0, 0, 0}, 1e-3f,
             "looked-at point");

  // Parallel: false and 0. Behind: false and the negative distance.
  EXPECT_FALSE(ground.Raycast(Ray({0, 1, 0}, {1, 0, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 0.0f);
  // From height 2 and heading up, the plane lies 2 units behind the start, hence -2.
  EXPECT_FALSE(ground.Raycast(Ray({0, 2, 0}, {0, 1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, -2.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, -2, 1}), -2.0f);
  ExpectNear(ground.ClosestPointOnPlane({3, -2, 1}), {3, 0, 1}, 1e-6f, "closest");
}

TEST_F(CameraFixture, MainIsTheLowestDepthMarkedCamera) {
  EXPECT_EQ(Camera::Main(), camera);
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Camera>();
  // Below the first camera's default depth of 0, so the second one wins.
  second->SetDepth(-1);
  EXPECT_EQ(Camera::Main(), second);
  // Still the lowest depth, but without the mark it no longer competes.
  second->SetMainCamera(false);
  EXPECT_EQ(Camera::Main(), camera);
  // The only marked camera goes inactive, and the unmarked one does not stand in for it.
  camera->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraFixture, ARenderTextureSetsThePixelSize) {
  RenderTexture target(200, 100);
  camera->SetTargetTexture(&target);
  EXPECT_EQ(camera->PixelWidth(), 200);
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {100, 50, 10}, 1e-3f, "centre of the texture");
  // Besides testing the return to the screen's size, this clears the pointer before the local
  // texture is destroyed.
  camera->SetTargetTexture(nullptr);
  EXPECT_EQ(camera->PixelWidth(), 1080);
}

}  // namespace
}  // namespace engine
