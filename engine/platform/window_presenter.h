#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// How a window shows the frames that its renderer draws into a picture of the screen's size: it puts
// that picture into the screen's place in the window, with the bars around it.
class WindowPresenter {
 public:
  virtual ~WindowPresenter() = default;
  // Shows the frame just drawn.
  virtual void Present() = 0;
  // The window as `Present` would show it now: RGBA rows from the top, and its size.
  virtual std::vector<uint8_t> ReadWindow(int& width, int& height) = 0;
};

}  // namespace engine
