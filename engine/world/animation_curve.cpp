/*
 * Keeps keys sorted by time and evaluates the segment around a time by cubic Hermite
 * interpolation. Both ways of adding keys keep that order, which the binary search in Evaluate
 * relies on.
 */
#include "engine/world/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys at the same time stay in the order given.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float span = timeEnd - timeStart;
  // Two ends at the same time would divide by zero; the slope is then 0.
  float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float time, const Keyframe& k) { return time < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails both range checks below, and the search would then return the end, which must not be
  // dereferenced.
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the one before it starts the segment.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  // An infinite tangent would spoil the sum, so the segment holds its first value until the next
  // key.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float u = (time - a.time) / span;
  float u2 = u * u;
  float u3 = u2 * u;
  // Weights of the two values and the two slopes. Halfway, h00 and h01 are both 0.5, so flat
  // tangents between 0 and 1.2 give 0.6. Slopes are per second, hence the factor `span`.
  float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  float h10 = u3 - 2.0f * u2 + u;
  float h01 = -2.0f * u3 + 3.0f * u2;
  float h11 = u3 - u2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
