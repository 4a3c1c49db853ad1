#pragma once

namespace engine {
class RectTransform;
}

namespace Tessmor::Glimmerfold {

class UIUtils {
 public:
  // Sets the rectangle's width, keeping its anchors, to its parent's width times `value`. Nothing for a
  // rectangle without a rectangle parent.
  static void SetSizeFromParentX(engine::RectTransform& rectTransform, float value);
};

}  // namespace Tessmor::Glimmerfold
