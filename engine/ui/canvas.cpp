/*
 * Fits a root canvas's rectangle to the area it covers and walks the graphics below it. The
 * setters for mode, camera, distance and scale store their value and, on an active canvas, call
 * UpdateRootTransform at once. That method takes its pixel area from PixelRect, which follows the
 * choice of camera in EventCamera, and then places the rectangle either in screen pixels or in
 * front of the world camera.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/component_registry.h"

namespace engine {
namespace {

// Goes depth first, an object before its children. The alpha and the blocking flag are passed by
// value, so a group changes them for its own object and the branch below, but not for siblings.
void Visit(GameObject& object, float alpha, bool blocks,
           const std::function<void(Graphic&, float, bool)>& visit) {
  if (!object.ActiveInHierarchy()) return;
  // Groups are read before graphics, so a group also covers the graphics on its own object,
  // whatever the order of the components. Nested groups of 0.5 and 0.4 give an alpha of 0.2.
  object.ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
    if (!group.Enabled()) return;
    alpha *= group.Alpha();
    blocks = blocks && group.BlocksRaycasts();
  });
  object.ForEachComponent<Graphic>([&](Graphic& graphic) {
    if (graphic.Enabled()) visit(graphic, alpha, blocks);
  });
  for (GameObject* child : object.Children()) Visit(*child, alpha, blocks, visit);
}

}  // namespace

void Canvas::SetRenderMode(engine::RenderMode mode) {
  renderMode_ = mode;
  if (IsActiveAndEnabled()) UpdateRootTransform();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  if (IsActiveAndEnabled()) UpdateRootTransform();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  if (IsActiveAndEnabled()) UpdateRootTransform();
}

void Canvas::SetScaleFactor(float factor) {
  // Zero, negative, infinite and NaN factors become 1, because UpdateRootTransform divides by the
  // factor.
  scaleFactor_ = factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
  if (IsActiveAndEnabled()) UpdateRootTransform();
}

bool Canvas::IsRootCanvas() const {
  GameObject* parent = GetGameObject().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  // The walk goes on to the top and overwrites the result at each canvas it meets, so the
  // outermost one wins, not the nearest.
  for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  return root;
}

bool Canvas::DrawsAsOverlay() const {
  return renderMode_ == engine::RenderMode::ScreenSpaceOverlay ||
         (renderMode_ == engine::RenderMode::ScreenSpaceCamera && !worldCamera_);
}

Camera* Canvas::EventCamera() const {
  if (DrawsAsOverlay()) return nullptr;
  if (renderMode_ == engine::RenderMode::WorldSpace && !worldCamera_) return Camera::Main();
  return worldCamera_.Get();
}

Rect Canvas::PixelRect() const {
  if (Camera* camera = EventCamera())
    return Rect{0.0f, 0.0f, float(camera->PixelWidth()), float(camera->PixelHeight())};
  return Rect{0.0f, 0.0f, float(Screen::Width()), float(Screen::Height())};
}

void Canvas::UpdateRootTransform() {
  if (!IsRootCanvas() || renderMode_ == engine::RenderMode::WorldSpace) return;
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  Rect pixels = PixelRect();
  float s = scaleFactor_;
  rect->SetPivot({0.5f, 0.5f});
  // Size times scale gives back the pixels: 2160 pixels at a scale of 2 make a width of 1080
  // units.
  rect->SetSizeDelta(pixels.Size() / s);
  if (DrawsAsOverlay()) {
    rect->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale(glm::vec3(s));
    rect->SetLocalPosition(glm::vec3(pixels.Center(), 0.0f));
    return;
  }
  // A missing camera counts as an overlay and has returned above, so there is a camera to use
  // here.
  Camera* camera = worldCamera_.Get();
  Transform& view = camera->GetTransform();
  // The height of the view in world units at the plane's distance. A field of view of 90 degrees
  // at distance 100 gives 2 * 100 * tan(45°) = 200.
  float worldHeight = camera->Orthographic()
                          ? 2.0f * camera->OrthographicSize()
                          : 2.0f * planeDistance_ * std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
  rect->SetLocalRotation(view.Rotation());
  // World units per canvas unit: a view 200 high over 1000 pixels at a scale of 2 spans 500 units,
  // so each is 0.4.
  rect->SetLocalScale(glm::vec3(worldHeight / (pixels.height / s)));
  rect->SetLocalPosition(camera->ViewPosition() + view.Forward() * planeDistance_);
}

void Canvas::VisitGraphics(const std::function<void(Graphic&, float, bool)>& visit) {
  Visit(GetGameObject(), 1.0f, true, visit);
}

void Canvas::ForceUpdateCanvases() {
  if (Application::TryCurrent()) UiSystem::Current().PrepareFrame(true);
}

void Canvas::OnActivated() {
  // A missing rect transform brings only a warning; the canvas still joins the registry, and
  // UpdateRootTransform returns early.
  if (!GetRectTransform())
    Log::Warning(GetGameObject(), "Canvas {0} needs a rect transform", GetGameObject().Name());
  ComponentRegistry<Canvas>::Join(this);
  UiSystem::Current();
  UpdateRootTransform();
}

void Canvas::OnDeactivated() {
  ComponentRegistry<Canvas>::Leave(this);
}

}  // namespace engine
