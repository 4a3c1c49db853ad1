#pragma once

#include <glm/vec2.hpp>

#include "engine/rx/observable.h"

namespace engine {

// The size of the game's screen in pixels. The window sets it when it opens and whenever it is
// resized; headless runs and tests set it directly. Every canvas scaler follows a change at once.
// Without a running application it reads as the reference portrait size, 1080 × 1920.
class Screen {
 public:
  static int Width();
  static int Height();
  static glm::ivec2 Size() { return {Width(), Height()}; }
  // Sets the size (clamped to at least 1 × 1) and tells every listener when it changed.
  static void SetSize(int width, int height);
  // Publishes the new size after each change.
  static Observable<glm::ivec2> SizeChanged();

  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
};

}  // namespace engine
