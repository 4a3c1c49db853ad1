/*
 * Tests the blend of ratios on its own, then the scaler and canvas together. The fixture pairs a
 * landscape screen with a portrait reference, so the two ratios lie far apart and swapping them
 * would show. The tests read the results straight after each change, without running a frame,
 * which holds the code to updating at once.
 */
#include "engine/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

TEST(CanvasScalerTest, ScaleFactorBlendsTheRatiosLinearlyAndClampsTheMatch) {
  const glm::vec2 screen{2160.0f, 1080.0f}, reference{1080.0f, 1920.0f};
  // The ratios are 2160 / 1080 = 2 and 1080 / 1920 = 0.5625. A match of 0.25 gives 2 - 1.4375 *
  // 0.25 = 1.640625, while 1.5 and -0.5 are clamped to the ends.
  const struct {
    float match;
    float expected;
  } cases[] = {
      {0.0f, 2.0f}, {1.0f, 0.5625f}, {0.5f, 1.28125f}, {1.5f, 0.5625f}, {-0.5f, 2.0f}, {0.25f, 1.640625f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(CanvasScaler::ComputeScaleFactor(screen, reference, c.match), c.expected)
        << "match " << c.match;
}

TEST(CanvasScalerTest, AReferenceWithoutAreaCountsAsOne) {
  EXPECT_FLOAT_EQ(CanvasScaler::ComputeScaleFactor({800, 600}, {0, 0}, 0.5f), 1.0f);
}

struct CanvasFixture : ::testing::Test {
  testing::Harness harness;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;

  void SetUp() override {
    Screen::SetSize(2160, 1080);
    GameObject* object = GameObject::CreateUi("Canvas");
    canvas = object->AddComponent<Canvas>();
    scaler = object->AddComponent<CanvasScaler>();
    // With these settings the blend is halfway between 2 and 0.5625, the 1.28125 that the first
    // test below expects.
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
  }
};

TEST_F(CanvasFixture, TheOverlayRootCoversTheScreenInCanvasUnits) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.28125f);
  RectTransform* rect = canvas->GetRectTransform();
  EXPECT_FLOAT_EQ(rect->Size().x, 2160.0f / 1.28125f);
  EXPECT_FLOAT_EQ(rect->Size().y, 1080.0f / 1.28125f);
  // Corner 0 is the one at the origin and corner 2 lies diagonally opposite.
  auto corners = rect->WorldCorners();
  // World positions on an overlay canvas are screen pixels.
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 2160.0f, 1e-2f);
  EXPECT_NEAR(corners[2].y, 1080.0f, 1e-2f);
}

TEST_F(CanvasFixture, ResizingTheScreenRecomputesAtOnce) {
  // This size equals the reference, so both ratios are 1 and the match has no effect. At half the
  // size both are 0.5, and 1080 units still span 540 pixels.
  Screen::SetSize(1080, 1920);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(canvas->GetRectTransform()->Size().y, 1920.0f);
  Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_NEAR(canvas->GetRectTransform()->WorldCorners()[2].x, 540.0f, 1e-3f);
}

TEST_F(CanvasFixture, SettingsApplyAtOnceAndConstantModeUsesItsFactor) {
  // A full match leaves the height ratio alone: 1080 / 1920 = 0.5625.
  scaler->SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5625f);
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler->SetScaleFactor(3.0f);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 3.0f);
}

TEST_F(CanvasFixture, ADisabledScalerLeavesTheCanvasUnscaled) {
  // Disabling puts the factor back to 1, so a canvas unit is one pixel again and the width equals
  // the screen's.
  scaler->SetEnabled(false);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  EXPECT_FLOAT_EQ(canvas->GetRectTransform()->Size().x, 2160.0f);
}

}  // namespace
}  // namespace engine
