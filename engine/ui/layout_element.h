#pragma once

namespace engine {

// Something that tells layout groups and size fitters how large it wants to be. The calculate calls
// come first, children before parents (horizontal, then vertical, so heights may depend on widths);
// the sizes are read afterwards. Of several elements on one object the highest priority counts; -1
// means "no opinion" for a size.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return 0.0f; }
  virtual float PreferredWidth() const { return 0.0f; }
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return 0.0f; }
  virtual float PreferredHeight() const { return 0.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
