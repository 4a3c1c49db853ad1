#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace Tessmor::Brackenkit {

// Sits on a canvas and converts between world positions, screen pixels and canvas units (the units in
// which the canvas's rectangles are laid out at its scaler's reference resolution). It keeps the
// canvas's scale factor, screen pixels per canvas unit, up to date with the canvas's pixel size.
class CanvasHelper : public engine::Component {
 public:
  // When set, every camera that a MainCamera announces becomes `camera`.
  bool alwaysUseMainCamera = false;
  // The canvas's render camera; the canvas's world camera or the main camera when left empty.
  engine::Ref<engine::Camera> camera;
  // The camera whose viewport GetCanvasPos(worldPos) projects into; `camera` when left empty.
  engine::Ref<engine::Camera> baseCamera;

  // The canvas, scaler and canvas group on the same object, fetched on first use when empty.
  engine::Canvas* Canvas();
  engine::CanvasScaler* Scaler();
  engine::CanvasGroup* CanvasGroup();
  // Screen pixels per canvas unit, the same on both axes.
  glm::vec2 ScaleFactor() const { return scaleFactor; }
  // Canvas units per screen pixel.
  glm::vec2 ScaleFactorInv() const { return scaleFactorInv; }

  // Recomputes the scale factor from the canvas's pixel size, the scaler's reference resolution and
  // its match weight (a linear blend of the width and height ratios). A factor that comes out as zero
  // counts as 1, so the inverse stays finite.
  void UpdateScaleFactor();

  // The world position projected into `baseCamera`'s viewport, in canvas units from the canvas's
  // bottom-left corner.
  glm::vec2 GetCanvasPos(glm::vec3 worldPos);
  // The same through `renderCamera`.
  glm::vec2 GetCanvasPos(glm::vec3 worldPos, engine::Camera* renderCamera);
  // Where a rectangle's pivot lies on the screen, in canvas units.
  glm::vec2 GetCanvasPos(engine::RectTransform& target);
  // Where a rectangle's pivot lies on the screen, in pixels.
  glm::vec2 GetScreenPoint(engine::RectTransform& target);
  // A screen position in canvas units.
  glm::vec2 ScreenToCanvasPos(glm::vec2 screenPos) const;
  // The rectangle a UI rectangle covers on the screen, in pixels.
  engine::Rect GetScreenRect(engine::RectTransform& target);

  // Adopts an announced main camera as `camera` when `alwaysUseMainCamera` is set.
  void MainCameraEnabled(engine::Camera* announced);

 protected:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // The camera that projects the target's canvas to the screen, or nullptr when that canvas lies over
  // the screen in pixels.
  static engine::Camera* ScreenCameraFor(engine::RectTransform& target, bool& overlay);

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> canvasRectTransform;
  engine::Ref<engine::CanvasScaler> scaler;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  glm::vec2 scaleFactor{0.0f};
  glm::vec2 scaleFactorInv{0.0f};
  std::array<glm::vec3, 4> _cornersTmp{};
  // Scratch space kept beside the corners; no conversion needs it yet.
  [[maybe_unused]] std::array<glm::vec2, 4> _screenPointsTmp{};
  int mainCameraSubscription_ = 0;
  engine::Disposable screenSubscription_;
};

}  // namespace Tessmor::Brackenkit
