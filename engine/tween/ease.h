#pragma once

namespace engine {

// How a tween's progress maps onto its value over time. `Default` is the ease of every tween that names
// none: out quad, which starts briskly and settles softly.
enum class Ease {
  Linear,
  InCubic,
  OutCubic,
  InOutCubic,
  OutQuad,
  OutBounce,
  Default = OutQuad,
};

// The eased progress for a linear progress `t` in 0 … 1 (clamped). Every ease maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
