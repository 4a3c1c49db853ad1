#pragma once

namespace engine {

class RectTransform;

// Reads the sizes that the layout elements of one object ask for. Of several elements the highest
// priority wins; among equal priorities the largest value counts; elements that have no opinion (-1)
// are passed over. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  // At least the minimum size.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

}  // namespace engine
