#pragma once

#include <cstdint>

namespace engine {

// Something that sets rect sizes and positions during a layout rebuild: horizontally first, then
// vertically, parents before children.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Counts changes of the controller's own settings, so the frame's layout pass can tell that it must
  // run again.
  virtual uint32_t LayoutSettingsVersion() const { return 0; }
};

// A controller that sizes its own rect (a content-size fitter); it runs before the groups on its object.
class ILayoutSelfController : public virtual ILayoutController {};

// A controller that places its children (a layout group).
class ILayoutGroup : public virtual ILayoutController {};

}  // namespace engine
