#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace engine {

class Object;

// Makes tweens of any value through a getter and a setter. The getter is read once, when the tween
// starts (after its delay); the setter is called every frame until the end. With a `target`, the tween
// stops without calling either again once that object is destroyed. Tweens use Ease::Default unless
// given another ease.
class Tweens {
 public:
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration, const Object* target = nullptr);
  static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                  glm::vec2 endValue, float duration, const Object* target = nullptr);
  static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                  glm::vec3 endValue, float duration, const Object* target = nullptr);
  static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                  glm::vec4 endValue, float duration, const Object* target = nullptr);

  // Shakes a value around its start and brings it back there. It swings first towards start + `punch`,
  // then back past the start by `elasticity` (0 … 1) of the swing, each swing smaller than the last;
  // `vibrato` is the number of swings per second (at least two swings in all). A punch eases
  // linearly unless given an ease.
  static Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                     const Object* target = nullptr);

  // The offset of a punch, as a multiple of `punch`, at linear progress `t` (0 … 1) for a punch of
  // `swings` swings and the given elasticity.
  static float PunchOffset(float t, int swings, float elasticity);
  // The number of swings a punch of this duration and vibrato makes.
  static int PunchSwings(float duration, int vibrato);
};

}  // namespace engine
