/*
 * Holds the state and arithmetic that layout groups share: the list of children, the totals per
 * axis, and the conversion from layout positions to anchored ones. The horizontal calculation must
 * run first, because it gathers the children that the later steps work on. Axis 0 is x and axis 1
 * is y throughout.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace engine {

void LayoutGroup::SetPadding(const RectOffset& padding) {
  padding_ = padding;
  Touch();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  childAlignment_ = alignment;
  Touch();
}

RectTransform& LayoutGroup::OwnRect() const {
  return *GetRectTransform();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The list is rebuilt on each pass, so children hidden, added or removed since the last one are
  // picked up; the pointers are not refreshed in between.
  rectChildren_.clear();
  for (GameObject* child : GetGameObject().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (RectTransform* rect = child->GetRectTransform()) rectChildren_.push_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalShare(childAlignment_) : VerticalShareFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  float available = OwnRect().Size()[axis];
  float surplus = available - required;
  // With 600 available, padding 10 and 20, and content of 305, the surplus is 265; centred content
  // starts at 10 + 132.5. Content that is too large makes the surplus negative, so centred or
  // end-aligned content starts before the padding.
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxisWithSize(RectTransform& child, int axis, float position, float size,
                                            float scale) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  glm::vec2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child.AnchoredPosition();
  // The anchored position refers to the pivot, so the pivot's share of the scaled size is added.
  // Layout y runs down while anchored y runs up, hence the negation: position 10, size 50 and
  // pivot 0.5 give -35.
  anchored[axis] = axis == 0 ? position + size * child.Pivot()[axis] * scale
                             : -position - size * (1.0f - child.Pivot()[axis]) * scale;
  child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float scale) {
  SetChildAlongAxisWithSize(child, axis, position, child.SizeDelta()[axis], scale);
}

}  // namespace engine
