#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_offset.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

// The base of the layout groups: places the active child rects inside the padding, aligned by the
// child alignment, and reports the sizes the arrangement needs. Layout positions are measured from the
// rectangle's top-left corner, down and to the right.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  uint32_t LayoutSettingsVersion() const override { return settingsVersion_; }

 protected:
  // The active children with rect transforms, in sibling order.
  const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
  RectTransform& OwnRect() const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of `requiredSpaceWithoutPadding` starts along an axis, by the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child at the top-left corner and puts it at `position` (from that corner) with `size`
  // along the axis; without a size it keeps its own.
  static void SetChildAlongAxisWithSize(RectTransform& child, int axis, float position, float size,
                                        float scale = 1.0f);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float scale = 1.0f);
  // Counts a change of settings.
  void Touch() { ++settingsVersion_; }

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  glm::vec2 totalMin_{0.0f};
  glm::vec2 totalPreferred_{0.0f};
  glm::vec2 totalFlexible_{0.0f};
  uint32_t settingsVersion_ = 0;
};

}  // namespace engine
