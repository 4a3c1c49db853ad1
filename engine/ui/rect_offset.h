#pragma once

namespace engine {

// Padding inside a rectangle, in canvas units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
