/*
 * Turns getter and setter pairs into running tweens. Each factory passes its arguments to
 * StartTween, which builds the core, gives it its duration and target and adds it to the current
 * TweenManager. The core then reads the getter in Begin and writes through the setter in Render. A
 * punch differs in its curve: Begin fixes the number of swings, and Render scales the punch vector
 * by PunchOffset, which depends on nothing but its arguments.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/value_tween.h"

namespace engine {
namespace {

// A punch of a 3D value: swings around its start value and ends on it.
class PunchTween final : public detail::TweenCore {
 public:
  PunchTween(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch,
             int vibrato, float elasticity)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        punch_(punch),
        vibrato_(vibrato),
        elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
    // With linear progress the swings all take the same time; another ease would stretch some and
    // squeeze others.
    ease = Ease::Linear;
  }

 protected:
  void Begin() override {
    start_ = getter_();
    // The count has to wait until here, because StartTween assigns the duration after the
    // constructor has run.
    swings_ = Tweens::PunchSwings(duration, vibrato_);
  }
  void Render(int, float fraction) override {
    setter_(start_ + punch_ * Tweens::PunchOffset(fraction, swings_, elasticity_));
  }

 private:
  std::function<glm::vec3()> getter_;
  std::function<void(glm::vec3)> setter_;
  glm::vec3 punch_;
  glm::vec3 start_{0.0f};
  int vibrato_;
  float elasticity_;
  int swings_ = 2;
};

// The offset at the end of swing `k`: alternating sides, shrinking evenly, and zero after the last.
float SwingPeak(int k, int swings, float elasticity) {
  // Peak -1 is the start of the punch and peak swings - 1 its end, both without offset. With 4
  // swings and elasticity 0.5 the peaks are 1, -0.375, 0.5 and 0.
  if (k < 0 || k >= swings - 1) return 0.0f;
  float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
  return k % 2 == 0 ? amplitude : -amplitude * elasticity;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration, const Object* target) {
  return detail::StartTween<detail::ValueTween<float>>(duration, target, std::move(getter), std::move(setter),
                                                       endValue);
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                 float duration, const Object* target) {
  return detail::StartTween<detail::ValueTween<glm::vec2>>(duration, target, std::move(getter),
                                                           std::move(setter), endValue);
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                 float duration, const Object* target) {
  return detail::StartTween<detail::ValueTween<glm::vec3>>(duration, target, std::move(getter),
                                                           std::move(setter), endValue);
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                 float duration, const Object* target) {
  return detail::StartTween<detail::ValueTween<glm::vec4>>(duration, target, std::move(getter),
                                                           std::move(setter), endValue);
}

Tween Tweens::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch,
                    float duration, int vibrato, float elasticity, const Object* target) {
  return detail::StartTween<PunchTween>(duration, target, std::move(getter), std::move(setter), punch,
                                        vibrato, elasticity);
}

int Tweens::PunchSwings(float duration, int vibrato) {
  // Negative arguments count as 0, and halves round up: vibrato 10 over 0.25 seconds is 2.5, so 3
  // swings. The lower limit of 2 leaves one swing out and one back.
  long swings = std::lround(static_cast<double>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
  return static_cast<int>(std::clamp(swings, 2L, 10000L));
}

float Tweens::PunchOffset(float t, int swings, float elasticity) {
  swings = std::max(swings, 2);
  t = std::clamp(t, 0.0f, 1.0f);
  // Gives an exact zero at the end instead of relying on the rounding of the cosine, so the value
  // lands on its start.
  if (t >= 1.0f) return 0.0f;
  float scaled = t * static_cast<float>(swings);
  // k is the swing under way and u the progress within it. With 4 swings, elasticity 0.5 and t =
  // 0.375, scaled is 1.5, so k = 1 and u = 0.5: halfway from peak 1 to peak -0.375, which is
  // 0.3125.
  int k = std::min(static_cast<int>(scaled), swings - 1);
  float u = scaled - static_cast<float>(k);
  float from = SwingPeak(k - 1, swings, elasticity);
  float to = SwingPeak(k, swings, elasticity);
  // Each swing eases in and out between its two peaks, so the value turns smoothly at each peak.
  float smooth = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
  return from + (to - from) * smooth;
}

}  // namespace engine
