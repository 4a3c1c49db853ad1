#pragma once

#include <vector>

namespace engine {

// One key of an animation curve: a value at a time, with the curve's slope (value per second) on the
// way into the key and on the way out. An infinite slope holds the value until the next key (a step).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A value over time given by keys, smooth between them (cubic Hermite through the keys' tangents).
// Before the first key it holds the first value and after the last key the last value; a curve with no
// keys is 0 everywhere.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // A curve through the keys, sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Adds a key in time order (after any key at the same time).
  void AddKey(Keyframe key);
  void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

  // The curve's value at `time`.
  float Evaluate(float time) const;
  // The time of the last key (0 when there is none).
  float LastKeyTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
