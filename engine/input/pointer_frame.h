#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The primary pointer in one frame: where it is (screen pixels, origin bottom-left) and what its button
// did. A press and a release may both fall in one frame (a quick tap), the press first.
struct PointerFrame {
  glm::vec2 position{0.0f};
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame
  bool held = false;      // down at the end of the frame
};

}  // namespace engine
