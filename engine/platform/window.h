#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Application;
}

namespace engine::platform {

// How the game window opens.
struct WindowOptions {
  // The window's title bar text; the program names itself.
  std::string title;
  // The portrait shape the window takes; it opens at the largest size of this shape that fits the
  // screen comfortably, unless `size` asks for one.
  glm::ivec2 referenceSize{1080, 1920};
  std::optional<glm::ivec2> size;
  // Refuse to open on SDL's stand-in video drivers ("dummy", "offscreen"), which show nothing.
  bool requireDisplay = true;
  bool hidden = false;
};

// Opens the game window for the application: the screen size follows the window (in pixels), platform
// events feed the input system each frame, the frame is drawn into the window (with a hardware renderer
// when there is one, else in software), and closing the window asks the application to quit. False,
// with the reason in `error`, when there is no usable display; the application is left as it was.
bool OpenWindow(Application& app, const WindowOptions& options, std::string& error);

// Closes the window, if one is open.
void CloseWindow(Application& app);
bool HasWindow(Application& app);
// The window's renderer ("opengl", "software", …), or "" without a window.
std::string RendererName(Application& app);
// The SDL video driver in use ("x11", "wayland", …), or "" without a window.
std::string VideoDriverName(Application& app);
// Queues a request to close the window through the platform's own event queue, as the window manager
// would (for tests and tools).
void RequestClose(Application& app);

}  // namespace engine::platform
