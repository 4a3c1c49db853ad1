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
  // The game's shape: the window opens at the largest size of this shape that fits the display
  // comfortably, unless `size` asks for one, and at any window size the game's screen is the largest
  // rectangle of this shape that fits the window (engine::Screen), with black bars beside it.
  glm::ivec2 referenceSize{1080, 1920};
  std::optional<glm::ivec2> size;
  // Refuse to open on SDL's stand-in video drivers ("dummy", "offscreen"), which show nothing.
  bool requireDisplay = true;
  bool hidden = false;
};

// Opens the game window for the application: the screen is fitted into the window (in pixels) and
// follows its size, platform events feed the input system each frame (pointer positions mapped through
// the same fit), the frame is drawn into the window (with a hardware renderer when there is one, else in
// software), and closing the window asks the application to quit. False, with the reason in `error`,
// when there is no usable display; the application is left as it was.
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
// Asks the platform to resize the window (in its own units, pixels on most displays); the screen
// follows once the platform reports the new size, in a later frame's events.
void ResizeWindow(Application& app, glm::ivec2 size);
// Queues a left-button press and release at a window point (pixels from the window's bottom-left
// corner) through the platform's own event queue, as a mouse would give them (for tests and tools).
void QueueClick(Application& app, glm::vec2 windowPoint);

}  // namespace engine::platform
