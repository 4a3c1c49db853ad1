/*
 * Builds tweens that each animate one property of a transform, by pairing a getter and a setter
 * that work on the same object. The lambdas hold a raw pointer to the transform, which is also
 * passed on as the tween's target, so they are not called once that object is gone. The returned
 * handle lets callers chain an ease, delay or loops before the first update.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/tween/value_tween.h"

namespace engine {

Tween DOMove(Transform& transform, glm::vec3 endValue, float duration) {
  Transform* t = &transform;
  return Tweens::To([t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, endValue,
                    duration, t);
}

Tween DOLocalMove(Transform& transform, glm::vec3 endValue, float duration) {
  Transform* t = &transform;
  return Tweens::To([t] { return t->LocalPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); },
                    endValue, duration, t);
}

Tween DOAnchorPos(RectTransform& transform, glm::vec2 endValue, float duration) {
  RectTransform* t = &transform;
  return Tweens::To([t] { return t->AnchoredPosition(); }, [t](glm::vec2 v) { t->SetAnchoredPosition(v); },
                    endValue, duration, t);
}

Tween DOLocalRotate(Transform& transform, glm::vec3 endValue, float duration) {
  Transform* t = &transform;
  // Interpolates quaternions, not Euler angles, so the end angles are converted once, here, when
  // the tween is made.
  return detail::StartTween<detail::ValueTween<glm::quat>>(
      duration, t, [t] { return t->LocalRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); },
      QuatFromEuler(endValue));
}

Tween DOScale(Transform& transform, glm::vec3 endValue, float duration) {
  Transform* t = &transform;
  return Tweens::To([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, endValue,
                    duration, t);
}

Tween DOScale(Transform& transform, float endValue, float duration) {
  // One number fills all three components, so 3 becomes (3, 3, 3).
  return DOScale(transform, glm::vec3(endValue), duration);
}

Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  // `punch` is an offset from the start scale, not an end value: 0.4 on a scale of 2 peaks at 2.4.
  return Tweens::Punch([t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, punch,
                       duration, vibrato, elasticity, t);
}

Tween DOSizeDelta(RectTransform& transform, glm::vec2 endValue, float duration) {
  RectTransform* t = &transform;
  return Tweens::To([t] { return t->SizeDelta(); }, [t](glm::vec2 v) { t->SetSizeDelta(v); }, endValue,
                    duration, t);
}

}  // namespace engine
