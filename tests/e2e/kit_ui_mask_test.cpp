// A dimmed screen with a hole over a button, drawn headless and clicked through the hole.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "kit/services/service_locator.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/ui_element.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

// The hole must do two things at once: leave the picture under it undimmed and let clicks through,
// while the rest of the overlay dims and blocks.
TEST(KitUiMaskEndToEnd, TheHoleShowsAndPassesTheClickToTheButtonBelow) {
  ServiceLocator::Clear();
  engine::testing::Harness harness;
  engine::testing::PointerSim pointer(harness);
  // Half the reference resolution: a scale factor of 0.5.
  engine::Screen::SetSize(540, 960);
  auto game = testing::MakeCanvas("Game");
  testing::MakeEventSystem();
  testing::MakeImage(game.object, "Backdrop", {540.0f, 960.0f}, {1080.0f, 1920.0f}, {1.0f, 1.0f, 1.0f, 1.0f})
      ->SetRaycastTarget(false);
  // 100 × 50 pixels centred at (150, 300); the other one at (400, 300).
  auto* button =
      testing::MakeImage(game.object, "Attack", {300.0f, 600.0f}, {200.0f, 100.0f}, {0.0f, 1.0f, 0.0f, 1.0f})
          ->GetGameObject()
          .AddComponent<UiElement>();
  auto* other =
      testing::MakeImage(game.object, "Other", {800.0f, 600.0f}, {200.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f})
          ->GetGameObject()
          .AddComponent<UiElement>();
  int attackClicks = 0, otherClicks = 0;
  button->onClick.Add([&](UiElement*) { ++attackClicks; });
  other->onClick.Add([&](UiElement*) { ++otherClicks; });

  // The overlay lies over the game canvas. Black at 0.75 leaves a quarter of what is below it: 255
  // becomes about 64, the value expected outside the hole.
  auto overlay = testing::MakeCanvas("Overlay", {1080.0f, 1920.0f}, 0.0f, nullptr, 10);
  MaskOverlay* mask = testing::MakeMask(overlay, {0.0f, 0.0f, 0.0f, 0.75f}).mask;
  harness.RunFor(0.5);

  // The padding is in canvas units, so at a scale of 0.5 it adds 10 pixels on each side: the hole
  // runs from 90 to 210 across and from 265 to 335 upwards.
  auto unmasked = mask->Unmask(button->RectTransform(), {20.0f, 20.0f});
  ASSERT_TRUE(harness.RunUntil([&] { return unmasked.IsDone(); }, 60));
  harness.Step(0.1);  // the hole lands on its goal: 120 × 70 pixels around the button

  const engine::Screenshot shot = engine::Screenshot::Capture();
  ASSERT_FALSE(shot.Empty());
  ASSERT_EQ(shot.Width(), 540);
  auto expectPixel = [&](int x, int y, glm::u8vec4 expected, const char* what) {
    SCOPED_TRACE(what);
    const glm::u8vec4 pixel = shot.Pixel(x, y);
    // A tolerance of 3 absorbs rounding in the blend, and alpha is left out of the comparison.
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(pixel[channel], expected[channel], 3);
  };
  // The probes lie 5 pixels on either side of an edge: 95 and 85 around the left edge at 90, 330
  // and 340 around the top edge at 335.
  expectPixel(150, 300, {0, 255, 0, 255}, "the button inside the hole");
  expectPixel(95, 300, {255, 255, 255, 255}, "the padding inside the hole");
  expectPixel(150, 330, {255, 255, 255, 255}, "the padding above the button");
  expectPixel(85, 300, {64, 64, 64, 255}, "the backdrop left of the hole");
  expectPixel(150, 340, {64, 64, 64, 255}, "the backdrop above the hole");
  expectPixel(400, 300, {0, 0, 64, 255}, "the other button, dimmed");

  pointer.Click({150.0f, 300.0f});
  // This button has a handler too but lies under the dimmed part, so its count must stay at zero.
  pointer.Click({400.0f, 300.0f});
  EXPECT_EQ(attackClicks, 1);
  EXPECT_EQ(otherClicks, 0);
  ServiceLocator::Clear();
}

}  // namespace
}  // namespace Tessmor::Brackenkit
