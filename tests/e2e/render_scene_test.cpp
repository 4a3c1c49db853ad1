/*
 * Checks the software renderer by reading single pixels from pictures of the shared test scene.
 * The fixture builds the scene for a 1080 by 1920 screen and runs one frame; At then turns canvas
 * positions into pixels, and Near compares them with the expected colours. Positions and most
 * colours come from the scene's constants, so the checks follow when those change. The panel's
 * colour is repeated here as a literal and has to be kept equal to the one in Build.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "tests/e2e/render_test_scene.h"

namespace {

using engine::Screenshot;
using Color8 = glm::u8vec4;
namespace scene = render_test_scene;

// Adding a half makes the cut to whole bytes round to the nearest: 0.12 gives 30.6, then 31.1, and
// so 31 where a plain cut would give 30.
Color8 Bytes(glm::vec4 c) {
  return Color8(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// What a colour looks like under the dimming layer.
Color8 Dimmed(glm::vec4 c) {
  // Holds only while the dimmer is black, as it then adds nothing of its own. With its alpha of
  // 0.6, a channel of 0.20 becomes 0.08, or byte 20.
  float keep = 1.0f - scene::kDimmer.a;
  return Bytes({glm::vec3(c) * keep, 1.0f});
}

::testing::AssertionResult Near(Color8 actual, Color8 expected, int tolerance = 4) {
  // Alpha is left out of the comparison.
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
             << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
  return ::testing::AssertionSuccess();
}

struct RenderSceneTest : ::testing::Test {
  engine::testing::Harness harness;
  scene::Scene objects;

  void SetUp() override {
    engine::Screen::SetSize(1080, 1920);
    objects = scene::Build();
    // Lets the canvas scale and the hole be worked out before any pixel is read.
    harness.Step();
  }

  Color8 At(const Screenshot& shot, glm::vec2 canvasOffset) {
    glm::vec2 p = scene::CanvasToScreen(*objects.canvas, canvasOffset);
    return shot.Pixel(int(p.x), int(p.y));
  }
};

TEST_F(RenderSceneTest, TheSoftwareRendererDrawsEveryPartWhereItBelongs) {
  Screenshot shot = Screenshot::Capture();
  ASSERT_EQ(shot.Width(), 1080);
  ASSERT_EQ(shot.Height(), 1920);

  // The bar lies in the mask's hole: undimmed, filled over its left half only.
  EXPECT_TRUE(Near(At(shot, scene::kBarCenter + glm::vec2(-150, 0)), Bytes(scene::kBarFill)));
  // The bar runs from -300 to 300 and is half filled, so the fill ends at 0: -150 is filled and
  // 150 shows the back.
  EXPECT_TRUE(Near(At(shot, scene::kBarCenter + glm::vec2(150, 0)), Bytes(scene::kBarBack)));
  // Everything else is dimmed: the background in a corner, the disc's filled quarter (lower left)
  // and its empty rest, which shows the panel.
  EXPECT_TRUE(Near(shot.Pixel(5, 5), Dimmed(scene::kBackground)));
  EXPECT_TRUE(Near(At(shot, scene::kDiscCenter + glm::vec2(-40, -40)), Dimmed(scene::kDiscColor)));
  EXPECT_TRUE(Near(At(shot, scene::kDiscCenter + glm::vec2(40, 40)), Dimmed({0.16f, 0.2f, 0.32f, 1.0f})));
  // The half-transparent group over the panel.
  glm::vec4 half = glm::vec4(0.5f) + 0.5f * glm::vec4(0.16f, 0.2f, 0.32f, 1.0f);
  // White at half strength over the panel gives a red of 0.5 + 0.08 = 0.58, and the dimmer brings
  // it to 0.232, or byte 59.
  EXPECT_TRUE(Near(At(shot, scene::kGroupCenter), Dimmed(half)));

  // The world: the gem sprite (blue-violet) and the orange box, through the camera.
  glm::vec3 gem = objects.camera->WorldToScreenPoint(scene::kGemPosition + glm::vec3(-0.6f, -0.6f, 0));
  // The exact shades of the sprite and the lit box are not known here, so only the order of their
  // channels is checked, with a margin.
  Color8 gemPixel = shot.Pixel(int(gem.x), int(gem.y));
  EXPECT_GT(gemPixel.b, gemPixel.r + 10);
  EXPECT_GT(gemPixel.b, gemPixel.g + 10);
  glm::vec3 box = objects.camera->WorldToScreenPoint(scene::kBoxPosition);
  Color8 boxPixel = shot.Pixel(int(box.x), int(box.y));
  EXPECT_GT(boxPixel.r, boxPixel.b + 20);

  // The label: white and green glyphs, both dimmed, inside its rectangle only.
  int white = 0, green = 0;
  glm::vec2 min = scene::CanvasToScreen(*objects.canvas, scene::kLabelCenter - scene::kLabelSize * 0.5f);
  glm::vec2 max = scene::CanvasToScreen(*objects.canvas, scene::kLabelCenter + scene::kLabelSize * 0.5f);
  for (int y = int(min.y); y < int(max.y); ++y)
    for (int x = int(min.x); x < int(max.x); ++x) {
      // Blended pixels at the glyph edges match neither colour, so the counts come from the solid
      // parts and the limits below are loose.
      Color8 p = shot.Pixel(x, y);
      if (Near(p, Dimmed({1, 1, 1, 1}), 6)) ++white;
      if (Near(p, Dimmed({0.2f, 1.0f, 0.2f, 1.0f}), 6)) ++green;
    }
  EXPECT_GT(white, 1000);
  EXPECT_GT(green, 500);
}

// No frame is stepped between the changes and the capture, so the picture must be drawn from the
// current state.
TEST_F(RenderSceneTest, ChangesShowInTheNextPicture) {
  objects.barFill->SetFillAmount(1.0f);
  objects.dimmer->SetEnabled(false);
  Screenshot shot = Screenshot::Capture();
  EXPECT_TRUE(Near(At(shot, scene::kBarCenter + glm::vec2(150, 0)), Bytes(scene::kBarFill)));
  EXPECT_TRUE(Near(shot.Pixel(5, 5), Bytes(scene::kBackground)));
  EXPECT_TRUE(Near(At(shot, scene::kDiscCenter + glm::vec2(-40, -40)), Bytes(scene::kDiscColor)));
}

TEST_F(RenderSceneTest, TheSceneScalesWithTheScreenAndSurvivesAPngRoundTrip) {
  engine::Screen::SetSize(540, 960);
  // The scaler needs a frame to take up the new size. Both sides are half the reference, so the
  // scale is 0.5.
  harness.Step();
  EXPECT_FLOAT_EQ(objects.canvas->ScaleFactor(), 0.5f);
  Screenshot shot = Screenshot::Capture();
  ASSERT_EQ(shot.Width(), 540);
  EXPECT_TRUE(Near(At(shot, scene::kBarCenter + glm::vec2(-150, 0)), Bytes(scene::kBarFill)));
  EXPECT_TRUE(Near(At(shot, scene::kBarCenter + glm::vec2(150, 0)), Bytes(scene::kBarBack)));
  std::string path = (harness.TempFolder() / "scene.png").string();
  ASSERT_TRUE(shot.SavePng(path));
  Screenshot loaded;
  ASSERT_TRUE(Screenshot::LoadPng(path, loaded));
  // PNG loses nothing, so the pixels must match exactly, with no tolerance.
  EXPECT_EQ(loaded.Pixels(), shot.Pixels());
}

}  // namespace
