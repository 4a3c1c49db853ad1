/*
 * Resolves one layout size for an object by polling the layout elements among its components. Each
 * public query names a kind of size and an axis, and one shared loop picks the winning value.
 * Nothing is cached here, so every call walks the components again.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_element.h"

namespace engine {
namespace {

enum class Kind { Min, Preferred, Flexible };

float Read(const ILayoutElement& element, Kind kind, int axis) {
  switch (kind) {
    case Kind::Min:
      return axis == 0 ? element.MinWidth() : element.MinHeight();
    case Kind::Preferred:
      return axis == 0 ? element.PreferredWidth() : element.PreferredHeight();
    case Kind::Flexible:
      return axis == 0 ? element.FlexibleWidth() : element.FlexibleHeight();
  }
  return 0.0f;
}

float Get(const RectTransform& rect, Kind kind, int axis, float fallback) {
  float result = fallback;
  int bestPriority = std::numeric_limits<int>::min();
  for (ILayoutElement* element : rect.GetGameObject().GetComponents<ILayoutElement>()) {
    auto* component = dynamic_cast<Component*>(element);
    // An element that isn't a Component gives null here and counts as active.
    if (component && !component->IsActiveAndEnabled()) continue;
    float value = Read(*element, kind, axis);
    // Skipped before its priority is looked at, so a negative value of high priority can't hide a
    // lower one's answer.
    if (value < 0.0f) continue;
    int priority = element->LayoutPriority();
    // Values of 10 at priority 0 and 30 and 20 at priority 1 give 30, in whatever order they come.
    if (priority > bestPriority) {
      bestPriority = priority;
      result = value;
    } else if (priority == bestPriority) {
      result = std::max(result, value);
    }
  }
  return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Get(rect, Kind::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  return std::max(GetMinSize(rect, axis), Get(rect, Kind::Preferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Get(rect, Kind::Flexible, axis, 0.0f);
}

}  // namespace engine
