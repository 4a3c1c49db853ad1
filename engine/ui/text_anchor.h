#pragma once

namespace engine {

// Where content sits in a rectangle: rows from the top, columns from the left.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The horizontal share (0 left, 0.5 centre, 1 right) and the vertical share from the top (0 top,
// 0.5 middle, 1 bottom) of an anchor.
inline float HorizontalShare(TextAnchor anchor) {
  return float(int(anchor) % 3) * 0.5f;
}
inline float VerticalShareFromTop(TextAnchor anchor) {
  return float(int(anchor) / 3) * 0.5f;
}

}  // namespace engine
