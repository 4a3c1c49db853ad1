#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine::detail {

inline float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
inline glm::vec2 Mix(glm::vec2 a, glm::vec2 b, float t) {
  return a + (b - a) * t;
}
inline glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * t;
}
inline glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
  return a + (b - a) * t;
}
// Rotations turn the short way round.
inline glm::quat Mix(glm::quat a, glm::quat b, float t) {
  return glm::slerp(a, b, t);
}

// A tween of one value read through a getter and written through a setter, from the value it has when
// the tween starts to a fixed end value.
template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Begin() override { start_ = getter_(); }
  void Render(int, float fraction) override { setter_(Mix(start_, end_, fraction)); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

// Makes a core of type C, gives it its duration, default ease and target, and starts it playing.
template <class C, class... Args>
Tween StartTween(float duration, const Object* target, Args&&... args) {
  auto core = std::make_shared<C>(std::forward<Args>(args)...);
  core->duration = duration > 0.0f ? duration : 0.0f;
  if (target) core->target = target->Life();
  TweenManager::Current().Add(core);
  return Tween(std::move(core));
}

}  // namespace engine::detail
