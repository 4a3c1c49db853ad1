/*
 * Feeds simulated and window pointer input through whole frames and checks what game code then
 * polls. Input is only queued when it is sent; a harness step runs the input phase that applies
 * it, so the checks come after a step. Pressed and released last one frame, while held stays until
 * a release is applied.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

struct Polled {
  bool down, up, held;
  bool operator==(const Polled&) const = default;
};

Polled Poll() {
  return {Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::GetMouseButton(0)};
}

TEST(InputTest, ButtonStateFollowsPressAndReleaseFrameByFrame) {
  testing::Harness harness;
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{false, false, false}));
  Input::SimulatePointerDown({10, 20});
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{true, false, true}));
  EXPECT_EQ(Input::MousePosition(), glm::vec3(10, 20, 0));
  Input::SimulatePointerMove({30, 40});
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{false, false, true}));
  EXPECT_EQ(Input::MousePosition(), glm::vec3(30, 40, 0));
  Input::SimulatePointerUp({30, 40});
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{false, true, false}));
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{false, false, false}));
}

TEST(InputTest, AQuickTapInOneFrameIsBothDownAndUp) {
  testing::Harness harness;
  Input::SimulatePointerDown({5, 5});
  Input::SimulatePointerUp({5, 5});
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{true, true, false}));
}

TEST(InputTest, ASecondPressInOneFrameWaitsForTheNext) {
  testing::Harness harness;
  for (int i = 0; i < 2; ++i) {
    Input::SimulatePointerDown({5, 5});
    Input::SimulatePointerUp({5, 5});
  }
  // The queue holds down, up, down, up. The first frame takes two events and stops at the second
  // down, since the button has already changed; the rest stay queued for the next frame.
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{true, true, false}));
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{true, true, false}));
  harness.Step();
  EXPECT_EQ(Poll(), (Polled{false, false, false}));
}

TEST(InputTest, OtherButtonsAreTrackedApart) {
  testing::Harness harness;
  Input::SimulatePointerDown({1, 1}, 1);
  harness.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // 7 is outside the tracked buttons, which reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(InputTest, WindowInputIsMappedThroughTheScreensPlaceAsItArrives) {
  using Kind = InputSystem::Event::Kind;
  testing::Harness harness;
  Screen::FitToWindow({1000, 700});
  // The screen's left edge is at window x 303 here, so 500 maps to 197. After the resize the edge
  // is at 403, and mapping late would give 97.
  InputSystem::Current().PushFromWindow({Kind::Down, {500, 350}, 0});
  // A resize before the next frame does not move what was already queued.
  Screen::FitToWindow({1200, 700});
  harness.Step();
  EXPECT_EQ(Input::MousePosition(), glm::vec3(197, 350, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // On a bar the pointer is off the screen.
  InputSystem::Current().PushFromWindow({Kind::Move, {100, 350}, 0});
  harness.Step();
  // 100 - 403 = -303: the position is not clamped to the screen.
  EXPECT_EQ(Input::MousePosition(), glm::vec3(-303, 350, 0));
  // Simulated screen positions take the same way and land where they were aimed.
  Input::SimulatePointerUp({10.25f, 20});
  harness.Step();
  EXPECT_EQ(Input::MousePosition(), glm::vec3(10.25f, 20, 0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace engine
