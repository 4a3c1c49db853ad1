/*
 * Sets a width from the parent's current width: a parent 800 wide and a value of 0.25 give 200.
 */
#include "game/play/views/ui_utils.h"

#include "engine/core/rect_transform.h"

namespace Tessmor::Glimmerfold {

void UIUtils::SetSizeFromParentX(engine::RectTransform& rectTransform, float value) {
  auto* parent = dynamic_cast<engine::RectTransform*>(rectTransform.Parent());
  if (!parent) return;
  rectTransform.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, parent->GetRect().width * value);
}

}  // namespace Tessmor::Glimmerfold
