/*
 * Checks the helper on canvases of known screen size, reference and match weight: the scale
 * factor, the pixel rectangles on overlay and camera canvases, and which camera an announcement
 * replaces. Each test sets the screen size before it makes a canvas, because the helper computes
 * its factor on creation. The expected pixels follow from the factor and the layout, so changing a
 * size means working out the numbers again.
 */
#include "kit/ui/canvas_helper.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "kit/ui/main_camera.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

using testing::MakeCamera;
using testing::MakeCanvas;
using testing::MakeRect;

class CanvasHelperTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
};

TEST_F(CanvasHelperTest, ScaleFactorBlendsTheRatiosLinearlyAndScreenToCanvasPosInvertsIt) {
  struct Case {
    glm::ivec2 screen;
    glm::vec2 reference;
    float match;
    float expected;
  };
  // A 2160x1080 screen gives the ratios 2160/1080 = 2 and 1080/1920 = 0.5625, and the match weight
  // blends between them: at 0.5 that is 1.28125, where a logarithmic blend would give about 1.06.
  const Case cases[] = {
      {{1080, 1920}, {1080.0f, 1920.0f}, 0.0f, 1.0f},
      {{2160, 1080}, {1080.0f, 1920.0f}, 0.0f, 2.0f},      // width ratio only
      {{2160, 1080}, {1080.0f, 1920.0f}, 1.0f, 0.5625f},   // height ratio only
      {{2160, 1080}, {1080.0f, 1920.0f}, 0.5f, 1.28125f},  // linear, not logarithmic
      {{2160, 1080}, {1080.0f, 1920.0f}, 1.5f, 0.5625f},   // counts as 1
      {{2160, 1080}, {1080.0f, 1920.0f}, -0.5f, 2.0f},     // counts as 0
      {{2160, 1080}, {0.0f, 1920.0f}, 0.0f, 1.0f},         // a zero reference width is a ratio of 1
      {{2160, 1080}, {0.0f, 0.0f}, 0.5f, 1.0f},            // no reference at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    engine::Screen::SetSize(c.screen.x, c.screen.y);
    auto made = MakeCanvas("Canvas", c.reference, c.match);
    EXPECT_FLOAT_EQ(made.helper->ScaleFactor().x, c.expected);
    EXPECT_FLOAT_EQ(made.helper->ScaleFactor().y, c.expected);
    EXPECT_FLOAT_EQ(made.helper->ScaleFactorInv().x, 1.0f / c.expected);
    // At a factor of 1.28125 this point is (38.4375, -16.015625) in pixels, and the inverse factor
    // brings it back to (30, -12.5).
    const glm::vec2 canvasPos = made.helper->ScreenToCanvasPos({c.expected * 30.0f, c.expected * -12.5f});
    EXPECT_NEAR(canvasPos.x, 30.0f, 1e-4f);
    EXPECT_NEAR(canvasPos.y, -12.5f, 1e-4f);
    engine::DestroyImmediate(made.object);
  }
}

TEST_F(CanvasHelperTest, ScaleFactorFollowsAResizedScreenLikeTheEngineScaler) {
  engine::Screen::SetSize(1080, 1920);
  auto made = MakeCanvas("Canvas", {1080.0f, 1920.0f}, 0.5f);
  ASSERT_FLOAT_EQ(made.helper->ScaleFactor().x, 1.0f);

  engine::Screen::SetSize(2160, 1080);
  // No step has run since the resize, so the new value comes from the helper's own resize
  // subscription. The canvas's own factor is compared only after a step.
  EXPECT_FLOAT_EQ(made.helper->ScaleFactor().x, 1.28125f);
  EXPECT_FLOAT_EQ(made.helper->ScaleFactorInv().y, 1.0f / 1.28125f);
  harness.Step();
  EXPECT_FLOAT_EQ(made.helper->ScaleFactor().x, made.canvas->ScaleFactor());

  // An inactive helper catches up when it is activated again.
  made.object->SetActive(false);
  engine::Screen::SetSize(1080, 1920);
  // The resize above happened while the helper had no subscription, so the factor of 1 comes from
  // the recompute on activation.
  made.object->SetActive(true);
  EXPECT_FLOAT_EQ(made.helper->ScaleFactor().x, 1.0f);
}

TEST_F(CanvasHelperTest, ScreenRectOnAnOverlayCanvasIsTheWorldCorners) {
  engine::Screen::SetSize(2160, 3840);
  auto made = MakeCanvas("Canvas");
  ASSERT_FLOAT_EQ(made.helper->ScaleFactor().x, 2.0f);
  engine::RectTransform* rect = MakeRect(made.object, "Box", {100.0f, 200.0f}, {50.0f, 30.0f});

  const engine::Rect screen = made.helper->GetScreenRect(*rect);
  // With a factor of 2 the box's centre lies at (200, 400) pixels and its size is 100x60. Half of
  // that size taken off the centre gives the corner (150, 370).
  EXPECT_FLOAT_EQ(screen.x, 150.0f);
  EXPECT_FLOAT_EQ(screen.y, 370.0f);
  EXPECT_FLOAT_EQ(screen.width, 100.0f);
  EXPECT_FLOAT_EQ(screen.height, 60.0f);
  const glm::vec2 point = made.helper->GetScreenPoint(*rect);
  EXPECT_FLOAT_EQ(point.x, 200.0f);
  EXPECT_FLOAT_EQ(point.y, 400.0f);
  const glm::vec2 canvasPos = made.helper->GetCanvasPos(*rect);
  // The pixels (200, 400) times the inverse factor 0.5 give back the position the box was made
  // with.
  EXPECT_FLOAT_EQ(canvasPos.x, 100.0f);
  EXPECT_FLOAT_EQ(canvasPos.y, 200.0f);
}

TEST_F(CanvasHelperTest, ScreenRectOnACameraCanvasIsTheProjectedCorners) {
  engine::Screen::SetSize(1080, 1920);
  engine::Camera* camera = MakeCamera("Camera", {3.0f, 1.0f, -10.0f});
  auto made = MakeCanvas("Canvas", {1080.0f, 1920.0f}, 0.0f, camera);
  engine::RectTransform* rect = MakeRect(made.object, "Box", {300.0f, 500.0f}, {200.0f, 100.0f});
  // Lays the canvas out before the corners are read, since no step runs in this test.
  engine::Canvas::ForceUpdateCanvases();

  const auto corners = rect->WorldCorners();
  const glm::vec3 c0 = camera->WorldToScreenPoint(corners[0]);
  const glm::vec3 c2 = camera->WorldToScreenPoint(corners[2]);
  ASSERT_NE(corners[0].x, c0.x);  // the corners are world units here, not pixels
  const engine::Rect screen = made.helper->GetScreenRect(*rect);
  EXPECT_NEAR(screen.x, c0.x, 1e-3f);
  EXPECT_NEAR(screen.y, c0.y, 1e-3f);
  EXPECT_NEAR(screen.width, c2.x - c0.x, 1e-3f);
  EXPECT_NEAR(screen.height, c2.y - c0.y, 1e-3f);
  // The canvas fills the screen, so the rectangle's pixels are its canvas units.
  EXPECT_NEAR(screen.x, 200.0f, 0.05f);
  // The box is 200 wide and centred on x = 300, which puts its left edge at 200.
  EXPECT_NEAR(screen.width, 200.0f, 0.05f);
}

TEST_F(CanvasHelperTest, AnnouncedMainCameraReplacesTheCameraButNotTheBaseCamera) {
  engine::Screen::SetSize(1080, 1920);
  engine::Camera* first = MakeCamera("First", {0.0f, 0.0f, -10.0f});
  auto following = MakeCanvas("Following");
  auto ignoring = MakeCanvas("Ignoring");
  ignoring.helper->alwaysUseMainCamera = false;
  auto sleeping = MakeCanvas("Sleeping");
  following.helper->alwaysUseMainCamera = true;
  sleeping.helper->alwaysUseMainCamera = true;
  // Deactivation drops the subscription, so this helper must keep its first camera even though its
  // flag is set.
  sleeping.object->SetActive(false);
  ASSERT_EQ(following.helper->camera.Get(), first);
  ASSERT_EQ(following.helper->baseCamera.Get(), first);

  engine::Camera* second = nullptr;
  {
    engine::BuildScope build;
    auto* object = engine::GameObject::Create("Second");
    object->GetTransform().SetPosition({4.0f, 0.0f, -10.0f});
    second = object->AddComponent<engine::Camera>();
    second->SetOrthographic(true);
    object->AddComponent<MainCamera>();
  }
  // There is no step before these checks, so the announcement must have arrived by the time the
  // build scope closed.
  EXPECT_EQ(following.helper->camera.Get(), second);
  EXPECT_EQ(following.helper->baseCamera.Get(), first);
  EXPECT_EQ(ignoring.helper->camera.Get(), first);
  EXPECT_EQ(sleeping.helper->camera.Get(), first);

  // The world origin lies at the centre of the base camera's picture: half the canvas.
  const glm::vec2 canvasPos = following.helper->GetCanvasPos(glm::vec3(0.0f));
  // The origin projects to (0.5, 0.5) in the first camera, which stands at x = 0. The second
  // stands at x = 4 and would give another x, so the result shows that the base camera is still
  // used.
  EXPECT_NEAR(canvasPos.x, 540.0f, 1e-3f);
  EXPECT_NEAR(canvasPos.y, 960.0f, 1e-3f);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
