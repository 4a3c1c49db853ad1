/*
 * Turns pointer gestures into queued input and frames: each step of a gesture queues one event and
 * then runs the harness once. The last position is remembered in screen pixels, so a release
 * without a position lands there.
 */
#include "engine/input/pointer_sim.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"

namespace engine::testing {

void PointerSim::MoveTo(glm::vec2 position) {
  position_ = position;
  Input::SimulatePointerMove(position);
  harness_.Step();
}

void PointerSim::Press(glm::vec2 position) {
  position_ = position;
  Input::SimulatePointerDown(position);
  harness_.Step();
}

void PointerSim::Release() {
  Release(position_);
}

void PointerSim::Release(glm::vec2 position) {
  position_ = position;
  Input::SimulatePointerUp(position);
  harness_.Step();
}

void PointerSim::Click(glm::vec2 position) {
  Press(position);
  Release(position);
}

void PointerSim::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  Press(from);
  // Zero or fewer steps would skip the move to the end point.
  steps = std::max(1, steps);
  // Starts at 1 because the press covered `from`: 0 to 100 in 5 steps visits 20, 40, 60, 80, 100.
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
  Release(to);
}

void PointerSim::ClickInWindow(glm::vec2 windowPoint) {
  using Kind = InputSystem::Event::Kind;
  position_ = Screen::WindowToScreen(windowPoint);
  for (Kind kind : {Kind::Down, Kind::Up}) {
    InputSystem::Current().PushFromWindow({kind, windowPoint, 0});
    harness_.Step();
  }
}

}  // namespace engine::testing
