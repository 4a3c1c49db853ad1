#pragma once

#include <glm/vec2.hpp>

#include "engine/core/rect.h"
#include "engine/rx/observable.h"

namespace engine {

// The game's screen: the picture the game lays out and draws, in pixels from its bottom-left corner.
// It lies in a window (the desktop's, or the one a headless run or test stands for), either filling it
// or fitted into it: the largest rectangle of the game's shape that fits, centred, with bars where the
// window's shape differs. The window sets it when it opens and whenever it is resized; headless runs and
// tests set it directly or as a window of a given size would. Every canvas scaler and camera follows a
// change of its size at once. Without a running application it reads as the reference portrait size,
// 1080 × 1920, filling a window of that size.
class Screen {
 public:
  static int Width();
  static int Height();
  static glm::ivec2 Size() { return {Width(), Height()}; }
  // The window the screen lies in, in pixels.
  static glm::ivec2 WindowSize();
  // The screen's rectangle in the window, in window pixels from the window's bottom-left corner (whole
  // numbers); outside it are the bars.
  static Rect WindowRect();

  // The screen fills a window of this size (clamped to at least 1 × 1): no bars.
  static void SetSize(int width, int height);
  // The screen is fitted into a window of `window` pixels (clamped to at least 1 × 1) as `Fit` places it.
  static void FitToWindow(glm::ivec2 window, glm::ivec2 shape = {kDefaultWidth, kDefaultHeight});
  // The largest rectangle of `shape`'s proportions (rounded to whole pixels, at least 1 × 1) that fits a
  // window of `window` pixels, centred in it (the odd pixel of a bar goes to the top or the right), in
  // window pixels from the bottom-left.
  static Rect Fit(glm::ivec2 window, glm::ivec2 shape);

  // A point in window pixels (from the window's bottom-left corner, as the platform's pointer events are
  // counted once turned up) as a screen point, and back. A point on a bar lies outside the screen.
  static glm::vec2 WindowToScreen(glm::vec2 windowPoint);
  static glm::vec2 ScreenToWindow(glm::vec2 screenPoint);
  // Whether a screen point lies on the screen, its edges included.
  static bool Contains(glm::vec2 screenPoint);

  // Publishes the new screen size after each change of it (a window resized around a screen of the same
  // size publishes nothing).
  static Observable<glm::ivec2> SizeChanged();

  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
};

}  // namespace engine
