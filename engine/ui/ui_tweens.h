#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Image;

// Tween shortcuts for UI. Each tween targets its component: it stops untouched once the component is
// destroyed. Rect sizes tween through DOSizeDelta (engine/tween/transform_tweens.h).

// Fades a canvas group's alpha to `endValue`.
Tween DOFade(CanvasGroup& group, float endValue, float duration);
// Moves an image's fill amount to `endValue`.
Tween DOFillAmount(Image& image, float endValue, float duration);

}  // namespace engine
