#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"

namespace engine {

class Camera;
class Graphic;
class GameObject;

// How a canvas is placed and drawn.
enum class RenderMode {
  // Over everything, in screen pixels: the canvas's rectangle covers the screen, and the world position
  // of anything on it is its screen position.
  ScreenSpaceOverlay,
  // Like an overlay, but placed `PlaneDistance` in front of its world camera and drawn by it after the
  // world. Without a world camera it behaves as an overlay.
  ScreenSpaceCamera,
  // A rectangle in the world (for example icons on a game piece), drawn through the camera.
  WorldSpace,
};

// The root of a piece of UI: its rect transform holds the graphics below it, which are drawn in
// hierarchy order. Root canvases draw in order of sorting order; overlays come after the world.
class Canvas : public Component {
 public:
  engine::RenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(engine::RenderMode mode);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);

  // Screen pixels per canvas unit: set by a canvas scaler on the same object, else by SetScaleFactor
  // (1 by default). World-space canvases ignore it.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // True when the canvas draws over everything in screen pixels (an overlay, or a camera canvas
  // without a camera).
  bool DrawsAsOverlay() const;
  // The camera that draws the canvas and maps screen points into it: nullptr for an overlay; a world
  // canvas without a world camera uses the main camera.
  Camera* EventCamera() const;
  // The screen area the canvas covers, in pixels.
  Rect PixelRect() const;

  // Places a screen-space canvas's rectangle over the screen for the current screen size and scale.
  void UpdateRootTransform();
  // Visits the graphics below the canvas in drawing order, with the alpha of the canvas groups above
  // each and whether they let raycasts through. Inactive objects and disabled graphics are skipped.
  void VisitGraphics(const std::function<void(Graphic&, float alpha, bool blocksRaycasts)>& visit);

  // Brings every canvas's placement, scale and layout up to date now instead of before the next draw.
  static void ForceUpdateCanvases();

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::RenderMode renderMode_ = engine::RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  float scaleFactor_ = 1.0f;
};

}  // namespace engine
