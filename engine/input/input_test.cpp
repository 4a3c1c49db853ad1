/*
 * Checks how queued pointer input turns into per-frame button state. Each test queues input
 * through the Simulate calls and then steps the harness, because queued input reaches the polled
 * state only when a frame's input phase runs. Results are read back through the same static calls
 * that game code polls.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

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
  // Nothing is queued for this step; it shows that the up flag lasts a single frame.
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

// Down, up, down, up are all queued before the first step. That frame takes one pair and stops at
// the second press, the next frame takes the other pair, and the third finds the queue empty.
TEST(InputTest, ASecondPressInOneFrameWaitsForTheNext) {
  testing::Harness harness;
  for (int i = 0; i < 2; ++i) {
    Input::SimulatePointerDown({5, 5});
    Input::SimulatePointerUp({5, 5});
  }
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
  // Button 7 is outside the tracked range, so it reads as up.
  EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
}  // namespace engine
