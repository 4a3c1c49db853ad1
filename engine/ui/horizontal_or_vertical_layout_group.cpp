/*
 * Lines children up along one axis and aligns them across the other. CalcAlongAxis combines the
 * children's minimum, preferred and flexible sizes into totals for the group, and
 * SetChildrenAlongAxis reads those totals back to divide the real size, so an axis must be
 * calculated before it is placed. Both take their numbers from GetChildSizes, which keeps
 * measuring and placing in agreement. The flag arrays are indexed by axis, 0 for width and 1 for
 * height.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/core/rect_transform.h"
#include "engine/ui/layout_utility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  spacing_ = spacing;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
  forceExpand_[0] = value;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
  forceExpand_[1] = value;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
  controlSize_[0] = value;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
  controlSize_[1] = value;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleWidth(bool value) {
  useScale_[0] = value;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetChildScaleHeight(bool value) {
  useScale_[1] = value;
  Touch();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
  reverse_ = value;
  Touch();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
  if (!controlSize_[axis]) {
    // A child whose size is not controlled counts with its current size and neither shrinks nor
    // grows.
    min = child.SizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their slot grows while they keep their own size.
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const RectOffset& pad = Padding();
  float combinedPadding = axis == 0 ? pad.Horizontal() : pad.Vertical();
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when this axis runs across the line of children: width in a vertical group, height in a
  // horizontal one.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& children = RectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    if (useScale_[axis]) {
      float scale = child->LocalScale()[axis];
      min *= scale;
      preferred *= scale;
      flexible *= scale;
    }
    if (alongOtherAxis) {
      // Across the line the largest child decides; along it, below, sizes and gaps add up.
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // Each child added a gap, but three children have only two between them. An empty group added
  // none, so nothing may be taken off.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // A child's minimum can exceed its preferred size; the interpolation during placement needs
  // totals in order.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectOffset& pad = Padding();
  float size = OwnRect().Size()[axis];
  bool alongOtherAxis = isVertical != (axis == 1);
  float alignment = GetAlignmentOnAxis(axis);
  // A copy, so that reversing it leaves the group's own child list alone.
  std::vector<RectTransform*> children = RectChildren();
  if (reverse_) std::reverse(children.begin(), children.end());
  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? pad.Horizontal() : pad.Vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, min, preferred, flexible);
      float scale = useScale_[axis] ? child->LocalScale()[axis] : 1.0f;
      // A flexible child fills the inner size, others stop at their preferred size, and none goes
      // below its minimum. With 180 inside, minimum 50 and preferred 100, the result is 180 or
      // 100. The inner max keeps the clamp's bounds in order.
      float required = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
      float start = GetStartOffset(axis, required * scale);
      if (controlSize_[axis]) {
        SetChildAlongAxisWithSize(*child, axis, start, required, scale);
      } else {
        // Aligns the unchanged child within its slot: a child of 100 in a slot of 180 at alignment
        // 0.5 moves by 40.
        float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  float position = axis == 0 ? pad.left : pad.top;
  float flexibleMultiplier = 0.0f;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    // If no child is flexible, the spare room shifts the whole block by the alignment. Otherwise
    // it is shared by weight: 60 spare over a total of 3 gives 20 to a child of weight 1.
    if (GetTotalFlexibleSize(axis) == 0.0f)
      position =
          GetStartOffset(axis, GetTotalPreferredSize(axis) - (axis == 0 ? pad.Horizontal() : pad.Vertical()));
    else
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Below the preferred total, children shrink evenly towards their minimum: totals of 100 and 300
  // in a size of 200 give 0.5. Equal totals would divide by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = std::clamp(
        (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, min, preferred, flexible);
    float scale = useScale_[axis] ? child->LocalScale()[axis] : 1.0f;
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (controlSize_[axis]) {
      SetChildAlongAxisWithSize(*child, axis, position, childSize, scale);
    } else {
      float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, position + offsetInCell, scale);
    }
    // Advances by the slot, not by the child's own size, so an uncontrolled child in a wide slot
    // does not pull the next one closer.
    position += childSize * scale + spacing_;
  }
}

}  // namespace engine
