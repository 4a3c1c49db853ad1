/*
 * Tests the mask with a target on one canvas and the overlay on another, both on a screen where
 * one canvas unit spans two pixels. The checks therefore switch between units: positions and the
 * image's hole are in pixels, while the hole rectangle's own size is in canvas units. Following a
 * target needs harness frames; an explicit hole does not.
 */
#include "kit/ui/overlay_mask.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

class OverlayMaskTest : public ::testing::Test {
 protected:
  OverlayMaskTest() {
    ServiceLocator::Clear();
    engine::Screen::SetSize(2160, 3840);  // a scale factor of 2
    // A main camera that does not see the overlay's pixels as world positions.
    testing::MakeCamera("Camera", {50.0f, 0.0f, -10.0f});
    game = testing::MakeCanvas("Game");
    target = testing::MakeRect(game.object, "Target", {200.0f, 300.0f}, {50.0f, 25.0f});
    overlayCanvas = testing::MakeCanvas("Overlay", {1080.0f, 1920.0f}, 0.0f, nullptr, 10);
    // The mask's references are all set before this scope closes and the component activates, so
    // its activation can already hide the overlay.
    engine::BuildScope build;
    auto* root = &testing::MakeStretched(overlayCanvas.object, "Root")->GetGameObject();
    auto* overlay = &testing::MakeStretched(root, "Overlay")->GetGameObject();
    dim = overlay->AddComponent<engine::Image>();
    hole = testing::MakeRect(overlay, "Hole", {0.0f, 0.0f}, {0.0f, 0.0f});
    mask = root->AddComponent<OverlayMask>();
    mask->canvasHelper = overlayCanvas.helper;
    mask->maskOverlay = overlay;
    mask->mask = hole;
    mask->maskPadding = {20.0f, 20.0f};
  }
  ~OverlayMaskTest() override { ServiceLocator::Clear(); }
  bool OverlayShown() const { return dim->GetGameObject().ActiveSelf(); }

  engine::testing::Harness harness;
  testing::TestCanvas game;
  testing::TestCanvas overlayCanvas;
  engine::RectTransform* target = nullptr;
  engine::Image* dim = nullptr;
  engine::RectTransform* hole = nullptr;
  OverlayMask* mask = nullptr;
};

TEST_F(OverlayMaskTest, KeepsTheHoleOverAnOverlayTargetInEveryFrame) {
  EXPECT_FALSE(OverlayShown());  // hidden when activated
  mask->ShowMask(target);
  EXPECT_TRUE(OverlayShown());
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Info, "Mask target: Target"));
  // ShowMask only records the target; the hole is placed by the next update, so a frame has to
  // pass before the checks.
  harness.Step();
  // The target's corners are screen pixels already; no camera is involved.
  EXPECT_NEAR(hole->Position().x, 400.0f, 1e-3f);
  // The target's y of 300 canvas units times the scale factor of 2.
  EXPECT_NEAR(hole->Position().y, 600.0f, 1e-3f);
  // The 50 by 25 unit target covers 100 by 50 pixels; 20 pixels of padding make that 120 by 70,
  // and halving gives 60 by 35 units.
  EXPECT_NEAR(hole->Size().x, 60.0f, 1e-4f);
  EXPECT_NEAR(hole->Size().y, 35.0f, 1e-4f);
  ASSERT_TRUE(dim->Hole().has_value());
  // The image's hole is measured in pixels, so the 60 units count as 120 here.
  EXPECT_NEAR(dim->Hole()->width, 120.0f, 1e-2f);

  // No smoothing: the hole jumps with the target.
  target->SetAnchoredPosition({300.0f, 300.0f});
  harness.Step();
  EXPECT_NEAR(hole->Position().x, 600.0f, 1e-3f);

  mask->HideMask();
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(mask->ShowsMask());
}

TEST_F(OverlayMaskTest, ExplicitHoleAndAGoneTarget) {
  // This overload places and cuts the hole within the call, so no step is needed. The position is
  // taken as pixels and the size as units: a height of 40 stays 40 on the rectangle and becomes 80
  // in the image.
  mask->ShowMask(glm::vec2(100.0f, 200.0f), glm::vec2(30.0f, 40.0f));
  EXPECT_TRUE(OverlayShown());
  EXPECT_NEAR(hole->Position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(hole->Size().y, 40.0f, 1e-4f);
  ASSERT_TRUE(dim->Hole().has_value());
  EXPECT_NEAR(dim->Hole()->height, 80.0f, 1e-2f);

  mask->ShowMask(target);
  harness.Step();
  engine::Destroy(&target->GetGameObject());
  // Two frames leave room for the destruction to take effect and for an update to notice it.
  harness.StepFrames(2);
  EXPECT_FALSE(mask->ShowsMask());
  EXPECT_FALSE(dim->Hole().has_value());
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "The mask target is gone"));
}

}  // namespace
}  // namespace Tessmor::Brackenkit
