#pragma once

#include <optional>

#include "engine/core/rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine {

class Sprite;

// How an image fills its rectangle: the whole picture, or a part of it given by the fill amount.
enum class ImageType { Simple, Filled };

// The shape in which a filled image grows: a bar along x or y, or a sweep around a corner (90°), an
// edge's middle (180°) or the centre (360°).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture (or, without a sprite, a flat colour) stretched over its rect transform. An image that
// stands for a picture, such as an icon, can be told to draw nothing while it has none. A filled image
// shows only the fill amount of it. A dimming image may carry a hole: a screen rectangle where it
// neither draws nor catches the pointer, so what lies below shows and takes input there.
class Image : public Graphic, public ILayoutElement {
 public:
  // Where a fill starts, per method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial90 (the corner it turns around): 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
  // Radial180 (the edge): 0 bottom, 1 left, 2 top, 3 right. Radial360 (where the sweep starts): 0 bottom,
  // 1 right, 2 top, 3 left.
  enum Origin { kOrigin0 = 0, kOrigin1 = 1, kOrigin2 = 2, kOrigin3 = 3 };

  const engine::Sprite* Sprite() const { return sprite_; }
  void SetSprite(const engine::Sprite* sprite) { sprite_ = sprite; }
  // Whether the image draws its flat colour while it has no sprite (panels, plates and bars do), or
  // nothing at all (an icon whose picture is missing leaves no box in its place). On by default.
  bool FlatWithoutSprite() const { return flatWithoutSprite_; }
  void SetFlatWithoutSprite(bool flat) { flatWithoutSprite_ = flat; }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  engine::FillMethod FillMethod() const { return fillMethod_; }
  void SetFillMethod(engine::FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  // 0 … 1; only a filled image uses it.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // The direction of a radial sweep.
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  // The hole, in screen pixels (origin bottom-left), or none. The dimming mask sets it every frame to
  // the rectangle it uncovers; nothing of this image is drawn there and the pointer passes through.
  // Children of the image are not cut.
  const std::optional<Rect>& Hole() const { return hole_; }
  void SetHole(std::optional<Rect> screenRect) { hole_ = screenRect; }

  // Sizes the rect transform to the sprite's pixel size.
  void SetNativeSize();

  void PopulateMesh(UiMeshBuilder& mesh) override;
  bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

 private:
  const engine::Sprite* sprite_ = nullptr;
  bool flatWithoutSprite_ = true;
  ImageType type_ = ImageType::Simple;
  engine::FillMethod fillMethod_ = engine::FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  std::optional<Rect> hole_;
};

}  // namespace engine
