#include "engine/render/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

TEST(ScreenTest, TheFitIsTheLargestCentredRectangleOfTheShape) {
  const glm::ivec2 portrait{1080, 1920};
  const struct {
    glm::ivec2 window, shape;
    Rect expected;
  } cases[] = {
      {{1080, 1920}, portrait, {0, 0, 1080, 1920}},
      {{540, 960}, portrait, {0, 0, 540, 960}},
      // Landscape: bars at the sides, the screen as tall as the window.
      {{1000, 700}, portrait, {303, 0, 394, 700}},
      // Taller than the shape: bars above and below, the odd pixel at the top.
      {{400, 1000}, portrait, {0, 144, 400, 711}},
      {{518, 922}, portrait, {0, 0, 518, 921}},
      {{1920, 1080}, portrait, {656, 0, 608, 1080}},
      // A landscape shape in a square window.
      {{1000, 1000}, {1920, 1080}, {0, 218, 1000, 563}},
      // Never less than a pixel, even in a sliver of a window or a window without area.
      {{2000, 1}, portrait, {999, 0, 1, 1}},
      {{0, 0}, portrait, {0, 0, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Screen::Fit(c.window, c.shape), c.expected)
        << c.window.x << " x " << c.window.y << ": " << Screen::Fit(c.window, c.shape).ToString();
}

TEST(ScreenTest, AFittedScreenMapsWindowPointsAndLeavesTheBarsOutside) {
  testing::Harness harness;
  Screen::FitToWindow({1000, 700});
  EXPECT_EQ(Screen::Size(), glm::ivec2(394, 700));
  EXPECT_EQ(Screen::WindowSize(), glm::ivec2(1000, 700));
  EXPECT_EQ(Screen::WindowRect(), (Rect{303, 0, 394, 700}));

  EXPECT_EQ(Screen::WindowToScreen({303, 0}), glm::vec2(0, 0));
  EXPECT_EQ(Screen::WindowToScreen({697, 700}), glm::vec2(394, 700));
  EXPECT_EQ(Screen::WindowToScreen({500, 350.5f}), glm::vec2(197, 350.5f));
  EXPECT_EQ(Screen::ScreenToWindow({197, 350.5f}), glm::vec2(500, 350.5f));
  EXPECT_TRUE(Screen::Contains(Screen::WindowToScreen({500, 350})));
  // Both bars lie off the screen.
  EXPECT_FALSE(Screen::Contains(Screen::WindowToScreen({100, 350})));
  EXPECT_FALSE(Screen::Contains(Screen::WindowToScreen({900, 350})));

  Screen::FitToWindow({400, 1000});
  EXPECT_EQ(Screen::WindowToScreen({200, 144}), glm::vec2(200, 0));
  EXPECT_FALSE(Screen::Contains(Screen::WindowToScreen({200, 100})));
  EXPECT_FALSE(Screen::Contains(Screen::WindowToScreen({200, 900})));

  // Set directly, the screen fills its window again.
  Screen::SetSize(2160, 1080);
  EXPECT_EQ(Screen::WindowSize(), glm::ivec2(2160, 1080));
  EXPECT_EQ(Screen::WindowRect(), (Rect{0, 0, 2160, 1080}));
  EXPECT_EQ(Screen::WindowToScreen({10, 20}), glm::vec2(10, 20));
}

TEST(ScreenTest, OnlyAChangeOfTheScreensSizeIsPublished) {
  testing::Harness harness;
  std::vector<glm::ivec2> published;
  auto subscription =
      Screen::SizeChanged().Subscribe([&](const glm::ivec2& size) { published.push_back(size); });
  Screen::FitToWindow({1000, 700});
  // A wider window around a screen of the same height moves the screen but keeps its size.
  Screen::FitToWindow({1200, 700});
  EXPECT_EQ(Screen::WindowRect(), (Rect{403, 0, 394, 700}));
  Screen::FitToWindow({394, 700});
  Screen::SetSize(394, 700);
  Screen::FitToWindow({540, 960});
  EXPECT_EQ(published, (std::vector<glm::ivec2>{{394, 700}, {540, 960}}));
  subscription.Dispose();
}

// In windows of any shape the game's canvas keeps the reference layout, only scaled, and the camera
// shows the same part of the world.
TEST(ScreenTest, CanvasesAndCamerasSeeTheSameShapeInEveryWindow) {
  testing::Harness harness;
  GameObject* object = GameObject::CreateUi("Canvas");
  auto* canvas = object->AddComponent<Canvas>();
  auto* scaler = object->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9.6f);
  for (glm::ivec2 window : {glm::ivec2(518, 922), glm::ivec2(1000, 700), glm::ivec2(400, 1000),
                            glm::ivec2(1920, 1080), glm::ivec2(3000, 500)}) {
    Screen::FitToWindow(window);
    glm::vec2 units = canvas->GetRectTransform()->Size();
    EXPECT_NEAR(units.x, 1080.0f, 1080.0f * 0.004f) << window.x << " x " << window.y;
    EXPECT_NEAR(units.y, 1920.0f, 1920.0f * 0.004f) << window.x << " x " << window.y;
    EXPECT_NEAR(camera->Aspect(), 1080.0f / 1920.0f, 0.004f) << window.x << " x " << window.y;
    EXPECT_NEAR(camera->ViewportToWorldPoint({1, 1, 10}).x, 5.4f, 0.03f) << window.x << " x " << window.y;
  }
}

}  // namespace
}  // namespace engine
