/*
 * Maps linear progress to eased progress with one formula per curve, clamping first so the
 * formulas only see 0 to 1.
 */
#include "engine/tween/ease.h"

#include <algorithm>

namespace engine {
namespace {

float OutBounce(float t) {
  // Four parabolic arcs of falling height, the last one landing exactly on 1.
  constexpr float kScale = 7.5625f;
  constexpr float kStep = 2.75f;
  if (t < 1.0f / kStep) return kScale * t * t;
  if (t < 2.0f / kStep) {
    // Centres t on this arc's low point: 0.5 becomes about -0.0455, giving 0.0156 + 0.75 = 0.7656.
    t -= 1.5f / kStep;
    return kScale * t * t + 0.75f;
  }
  if (t < 2.5f / kStep) {
    t -= 2.25f / kStep;
    return kScale * t * t + 0.9375f;
  }
  t -= 2.625f / kStep;
  return kScale * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f - 2.0f * t;
      return 1.0f - u * u * u * 0.5f;
    }
    case Ease::OutQuad: {
      float u = 1.0f - t;
      return 1.0f - u * u;
    }
    case Ease::OutBounce:
      // The end is returned as exactly 1, not left to float rounding in the last arc.
      return t >= 1.0f ? 1.0f : OutBounce(t);
  }
  return t;
}

}  // namespace engine
