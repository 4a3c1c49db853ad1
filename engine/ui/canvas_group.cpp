/*
 * Clamps a group's alpha, catching NaN first because std::clamp would pass it through.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
