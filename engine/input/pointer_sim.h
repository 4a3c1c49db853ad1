#pragma once

#include <glm/vec2.hpp>

namespace engine::testing {

class Harness;

// Drives the primary pointer in tests, by screen position (pixels, origin bottom-left) or by window
// point, both taken to the screen the way the platform's input is. Each call queues its input and runs
// one frame, so the event system has handled it when the call returns.
class PointerSim {
 public:
  explicit PointerSim(Harness& harness) : harness_(harness) {}

  void MoveTo(glm::vec2 position);
  void Press(glm::vec2 position);
  // Releases where the pointer is, or at a new position.
  void Release();
  void Release(glm::vec2 position);
  // A press and a release one frame apart.
  void Click(glm::vec2 position);
  // Presses at `from`, moves to `to` in `steps` equal frames, and releases there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5);
  // A press and a release one frame apart at a window point (pixels from the window's bottom-left
  // corner), as a mouse in the window gives them; on a bar it lies outside the screen.
  void ClickInWindow(glm::vec2 windowPoint);

  glm::vec2 Position() const { return position_; }

 private:
  Harness& harness_;
  glm::vec2 position_{0.0f};
};

}  // namespace engine::testing
