/*
 * Drives one joystick through press, drag and release with a simulated pointer, checking the
 * base's visibility, the two velocity values and the knob's position along the way.
 */
#include "kit/ui/joystick_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

TEST(JoystickControllerTest, DragFarRightGivesAFullDeflectionAtTheBaseEdge) {
  ServiceLocator::Clear();
  engine::testing::Harness harness;
  engine::testing::PointerSim pointer(harness);
  engine::Screen::SetSize(1080, 1920);
  auto canvas = testing::MakeCanvas("Canvas");
  testing::MakeEventSystem();
  JoystickController* joystick = nullptr;
  engine::RectTransform* base = nullptr;
  engine::RectTransform* knob = nullptr;
  {
    engine::BuildScope build;
    engine::Image* area = testing::MakeImage(canvas.object, "Area", {540.0f, 960.0f}, {1080.0f, 1920.0f});
    base = testing::MakeRect(canvas.object, "Base", {0.0f, 0.0f}, {100.0f, 80.0f});
    knob = testing::MakeRect(&base->GetGameObject(), "Knob", {0.0f, 0.0f}, {20.0f, 20.0f});
    joystick = area->GetGameObject().AddComponent<JoystickController>();
    joystick->baseTransform = base;
    joystick->handle = knob;
  }
  EXPECT_FALSE(base->GetGameObject().ActiveSelf());

  const glm::vec2 press{400.0f, 500.0f};
  pointer.Press(press);
  EXPECT_TRUE(base->GetGameObject().ActiveSelf());
  EXPECT_EQ(base->AnchoredPosition(), press);       // scale factor 1
  pointer.MoveTo(press + glm::vec2(300.0f, 0.0f));  // three base widths
  harness.Step();
  // The 300-pixel drag is measured in halves of the base width, 300 / 50 = 6, and this raw value
  // is not capped; the normalized one stops at 1.
  EXPECT_FLOAT_EQ(joystick->velocity.x, 6.0f);
  EXPECT_FLOAT_EQ(joystick->velocity.y, 0.0f);
  EXPECT_FLOAT_EQ(joystick->velocityNormalized.x, 1.0f);
  // The knob stops at the edge: on a 100 × 80 base, (100, 40) is the middle of the right side,
  // counted from the lower-left corner.
  EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 100.0f);
  EXPECT_FLOAT_EQ(knob->AnchoredPosition().y, 40.0f);

  pointer.Release();
  EXPECT_FALSE(base->GetGameObject().ActiveSelf());
  EXPECT_EQ(joystick->velocityNormalized, glm::vec2(0.0f));
  // Release zeroes the normalized value but leaves the raw one at its last reading, so code that
  // must stop with the finger needs the normalized value.
  EXPECT_FLOAT_EQ(joystick->velocity.x, 6.0f);
  ServiceLocator::Clear();
}

}  // namespace
}  // namespace Tessmor::Brackenkit
