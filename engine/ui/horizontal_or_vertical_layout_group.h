#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Lays its children out in one row or one column with spacing between them. Along the line, children
// share the room by their minimum, preferred and flexible sizes; across it, each fills or aligns in the
// available height (or width). With "control size" the group sets the children's sizes, otherwise it
// only places them; "force expand" makes every child flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool ChildForceExpandWidth() const { return forceExpand_[0]; }
  void SetChildForceExpandWidth(bool value);
  bool ChildForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandHeight(bool value);
  bool ChildControlWidth() const { return controlSize_[0]; }
  void SetChildControlWidth(bool value);
  bool ChildControlHeight() const { return controlSize_[1]; }
  void SetChildControlHeight(bool value);
  bool ChildScaleWidth() const { return useScale_[0]; }
  void SetChildScaleWidth(bool value);
  bool ChildScaleHeight() const { return useScale_[1]; }
  void SetChildScaleHeight(bool value);
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool value);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

  float spacing_ = 0.0f;
  bool forceExpand_[2] = {true, true};
  bool controlSize_[2] = {true, true};
  bool useScale_[2] = {false, false};
  bool reverse_ = false;
};

}  // namespace engine
