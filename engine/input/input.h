#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The pointer as game code polls it: mouse or touch, in screen pixels from the bottom-left corner.
// Button 0 is the primary button (a touch counts as it), 1 the right and 2 the middle one. The state
// is that of the current frame.
class Input {
 public:
  static glm::vec3 MousePosition();
  // Went down this frame.
  static bool GetMouseButtonDown(int button);
  // Came up this frame.
  static bool GetMouseButtonUp(int button);
  // Is down.
  static bool GetMouseButton(int button);

  // Simulated input for tests and tools, at screen positions: queued like platform input, as the window
  // point that shows the position, and mapped back to the screen as the platform's input is, then
  // applied in the next frame's input phase, in order.
  static void SimulatePointerMove(glm::vec2 screenPosition);
  static void SimulatePointerDown(glm::vec2 screenPosition, int button = 0);
  static void SimulatePointerUp(glm::vec2 screenPosition, int button = 0);
};

}  // namespace engine
