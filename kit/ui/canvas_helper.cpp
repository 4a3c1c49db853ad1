/*
 * Converts between world positions, screen pixels and canvas units, using cached canvas components
 * and a cached scale factor. World positions go through a camera's viewport and the canvas size,
 * whereas UI rectangles are first taken to pixels by way of their own root canvas and then scaled
 * by the inverse factor. While active, the helper listens for announced main cameras and screen
 * resizes; activation recomputes the factor, because resizes are missed while it is inactive.
 */
#include "kit/ui/canvas_helper.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/world/camera.h"
#include "kit/ui/main_camera.h"

namespace Tessmor::Brackenkit {

engine::Canvas* CanvasHelper::Canvas() {
  if (!canvas) canvas = GetGameObject().GetComponent<engine::Canvas>();
  return canvas.Get();
}

engine::CanvasScaler* CanvasHelper::Scaler() {
  if (!scaler) scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
  return scaler.Get();
}

engine::CanvasGroup* CanvasHelper::CanvasGroup() {
  if (!canvasGroup) canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
  return canvasGroup.Get();
}

// An assigned camera wins, then the canvas's world camera, then the main camera. The base camera
// is filled afterwards because it copies the result.
void CanvasHelper::OnCreated() {
  if (!camera) {
    if (engine::Canvas* own = GetGameObject().GetComponent<engine::Canvas>()) camera = own->WorldCamera();
  }
  if (!camera) camera = engine::Camera::Main();
  if (!baseCamera) baseCamera = camera;
  canvas = GetGameObject().GetComponent<engine::Canvas>();
  canvasRectTransform = GetGameObject().GetRectTransform();
  scaler = GetGameObject().GetComponent<engine::CanvasScaler>();
  canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
  UpdateScaleFactor();
}

void CanvasHelper::OnActivated() {
  UpdateScaleFactor();
  mainCameraSubscription_ = MainCamera::OnMainCameraEnabled.Add(
      [this](engine::Camera* announced) { MainCameraEnabled(announced); });
  // A resized window changes the canvas's pixel size, and with it the factor.
  screenSubscription_ =
      engine::Screen::SizeChanged().Subscribe([this](const glm::ivec2&) { UpdateScaleFactor(); });
}

// Both callbacks capture this helper, so neither subscription may outlast its active time.
void CanvasHelper::OnDeactivated() {
  MainCamera::OnMainCameraEnabled.Remove(mainCameraSubscription_);
  mainCameraSubscription_ = 0;
  screenSubscription_.Dispose();
}

// The canvas's own factor is read only when there is no scaler; without a canvas the factor is 1.
// A 2160x1080 canvas with reference 1080x1920 and match 0.5 gives (2 + 0.5625) / 2 = 1.28125.
void CanvasHelper::UpdateScaleFactor() {
  float s = 1.0f;
  engine::Canvas* own = Canvas();
  engine::CanvasScaler* ownScaler = Scaler();
  if (own && ownScaler) {
    s = engine::CanvasScaler::ComputeScaleFactor(own->PixelRect().Size(), ownScaler->ReferenceResolution(),
                                                 ownScaler->MatchWidthOrHeight());
  } else if (own) {
    s = own->ScaleFactor();
  }
  // The negated comparison also catches NaN; zero, negative and infinite factors become 1 too,
  // before the division below.
  if (!(s > 0.0f) || !std::isfinite(s)) s = 1.0f;
  scaleFactor = glm::vec2(s);
  scaleFactorInv = glm::vec2(1.0f / s);
}

glm::vec2 CanvasHelper::GetCanvasPos(glm::vec3 worldPos) {
  return GetCanvasPos(worldPos, baseCamera.Get());
}

glm::vec2 CanvasHelper::GetCanvasPos(glm::vec3 worldPos, engine::Camera* renderCamera) {
  if (!renderCamera || !canvasRectTransform) return glm::vec2(0.0f);
  glm::vec3 viewport = renderCamera->WorldToViewportPoint(worldPos);
  // The viewport point spread over the canvas's own size, which is the screen at the reference scale.
  glm::vec2 size = canvasRectTransform->Size();
  // A viewport point of (0.5, 0.5) on a 1080x1920 canvas gives (540, 960). Nothing is clamped
  // here.
  return {size.x * viewport.x, size.y * viewport.y};
}

glm::vec2 CanvasHelper::GetCanvasPos(engine::RectTransform& target) {
  // The screen point depends on the target's own canvas, but the units are those of this helper's
  // canvas.
  return GetScreenPoint(target) * scaleFactorInv;
}

engine::Camera* CanvasHelper::ScreenCameraFor(engine::RectTransform& target, bool& overlay) {
  engine::Canvas* found = target.GetGameObject().GetComponentInParent<engine::Canvas>(true);
  engine::Canvas* root = found ? found->RootCanvas() : nullptr;
  // A target without a canvas counts as overlay, so its world position is taken as pixels. With
  // overlay false the result can still be null, when there is neither a world camera nor a main
  // one, so callers test both.
  overlay = !root || root->DrawsAsOverlay();
  if (overlay) return nullptr;
  engine::Camera* world = root->WorldCamera();
  return world ? world : engine::Camera::Main();
}

glm::vec2 CanvasHelper::GetScreenPoint(engine::RectTransform& target) {
  bool overlay = false;
  engine::Camera* screenCamera = ScreenCameraFor(target, overlay);
  glm::vec3 world = target.Position();
  if (overlay || !screenCamera) return {world.x, world.y};
  glm::vec3 screen = screenCamera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

glm::vec2 CanvasHelper::ScreenToCanvasPos(glm::vec2 screenPos) const {
  return screenPos * scaleFactorInv;
}

engine::Rect CanvasHelper::GetScreenRect(engine::RectTransform& target) {
  target.GetWorldCorners(_cornersTmp);
  bool overlay = false;
  engine::Camera* screenCamera = ScreenCameraFor(target, overlay);
  // Corners 0 and 2 are opposite, so their difference gives the width and height of a rectangle
  // parallel to the screen axes.
  glm::vec3 c0 = _cornersTmp[0];
  glm::vec3 c2 = _cornersTmp[2];
  if (!overlay && screenCamera) {
    c0 = screenCamera->WorldToScreenPoint(c0);
    c2 = screenCamera->WorldToScreenPoint(c2);
  }
  return engine::Rect{c0.x, c0.y, c2.x - c0.x, c2.y - c0.y};
}

void CanvasHelper::MainCameraEnabled(engine::Camera* announced) {
  // The base camera is left alone, so GetCanvasPos(worldPos) keeps projecting through the same
  // view.
  if (alwaysUseMainCamera) camera = announced;
}

}  // namespace Tessmor::Brackenkit
