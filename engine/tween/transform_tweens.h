#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/tween.h"

namespace engine {

class Transform;
class RectTransform;

// Tween shortcuts for transforms. Each tween targets its transform: it stops untouched once the
// transform's object is destroyed.

// Moves the world position to `endValue`.
Tween DOMove(Transform& transform, glm::vec3 endValue, float duration);
// Moves the local position to `endValue`.
Tween DOLocalMove(Transform& transform, glm::vec3 endValue, float duration);
// Moves a rect transform's anchored position to `endValue`.
Tween DOAnchorPos(RectTransform& transform, glm::vec2 endValue, float duration);
// Turns the local rotation to the Euler angles `endValue` (degrees), the short way round.
Tween DOLocalRotate(Transform& transform, glm::vec3 endValue, float duration);
// Scales the local scale to `endValue` (a single number scales every axis alike).
Tween DOScale(Transform& transform, glm::vec3 endValue, float duration);
Tween DOScale(Transform& transform, float endValue, float duration);
// Punches the local scale by `punch` and brings it back (see Tweens::Punch).
Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
// Resizes a rect transform's size delta to `endValue`.
Tween DOSizeDelta(RectTransform& transform, glm::vec2 endValue, float duration);

}  // namespace engine
