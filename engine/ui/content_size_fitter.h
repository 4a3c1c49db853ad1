#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_controller.h"

namespace engine {

// Sizes its own rect to what the layout elements on its object ask for (for example a label's text, or
// a layout group's children), per axis.
class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode HorizontalFit() const { return fit_[0]; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const { return fit_[1]; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  uint32_t LayoutSettingsVersion() const override { return version_; }

 private:
  void Fit(int axis);

  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
  uint32_t version_ = 0;
};

}  // namespace engine
