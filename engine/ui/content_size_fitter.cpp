/*
 * Sets the size of a rect, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports, and counts every mode set in version_.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/layout_utility.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  fit_[0] = mode;
  ++version_;
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  fit_[1] = mode;
  ++version_;
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rect = GetRectTransform();
  // An unconstrained axis returns before the rect is touched, so a size set elsewhere stays as it
  // is.
  if (!rect || fit_[axis] == FitMode::Unconstrained) return;
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                              : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
