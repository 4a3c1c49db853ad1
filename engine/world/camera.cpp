/*
 * Picks the main camera and converts points between world, viewport and screen space, for
 * perspective and orthographic views. World-to-screen goes through a CameraProjection snapshot;
 * the way back builds a view-space point from viewport position and distance, then applies the
 * camera-to-world matrix. Pixel sizes come from the target texture or else the screen. The impulse
 * offset enters through ViewPosition, so drawing matrices and picking rays shake together.
 */
#include "engine/world/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/world/component_registry.h"

namespace engine {

// Scans the registry on each call, so a changed depth or mark counts at once.
Camera* Camera::Main() {
  auto* registry = ComponentRegistry<Camera>::Find();
  if (!registry) return nullptr;
  Camera* best = nullptr;
  for (Camera* camera : registry->Items())
    if (camera->isMain_ && camera->Enabled() && (!best || camera->depth_ < best->depth_)) best = camera;
  return best;
}

void Camera::OnActivated() {
  ComponentRegistry<Camera>::Join(this);
}
void Camera::OnDeactivated() {
  ComponentRegistry<Camera>::Leave(this);
}

int Camera::PixelWidth() const {
  return targetTexture_ ? targetTexture_->Width() : Screen::Width();
}
int Camera::PixelHeight() const {
  return targetTexture_ ? targetTexture_->Height() : Screen::Height();
}
float Camera::Aspect() const {
  return float(PixelWidth()) / float(PixelHeight());
}

glm::vec3 Camera::ViewPosition() const {
  return GetTransform().Position() + impulseOffset_;
}

// Uses position and rotation but not scale, so view-space z remains a distance in world units.
glm::mat4 Camera::CameraToWorldMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), ViewPosition());
  return m * glm::mat4_cast(GetTransform().Rotation());
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  return glm::inverse(CameraToWorldMatrix());
}

glm::mat4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  if (orthographic_) {
    float h = orthographicSize_;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

CameraProjection Camera::Projection() const {
  // A snapshot by value: moving the camera or resizing the target afterwards does not change it.
  return CameraProjection{WorldToCameraMatrix(), ProjectionMatrix(),
                          glm::vec2(float(PixelWidth()), float(PixelHeight())), orthographic_, near_};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return Projection().WorldToScreen(world);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  return {screen.x / float(PixelWidth()), screen.y / float(PixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  return {viewport.x * float(PixelWidth()), viewport.y * float(PixelHeight()), viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
  // Half the picture's height at distance z: a 60 degree view at z = 10 gives about 5.77, while an
  // orthographic view has the same height at every distance.
  float halfHeight = orthographic_ ? orthographicSize_ : z * std::tan(glm::radians(fieldOfView_) * 0.5f);
  glm::vec3 view{nx * halfHeight * Aspect(), ny * halfHeight, z};
  return glm::vec3(CameraToWorldMatrix() * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport, near_));
  if (orthographic_) return Ray(onNear, GetTransform().Forward());
  // Subtracts ViewPosition, not the transform's position, because the near point already includes
  // the impulse; mixing the two would skew rays during a shake.
  return Ray(onNear, onNear - ViewPosition());
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return ViewportPointToRay({screen.x / float(PixelWidth()), screen.y / float(PixelHeight())});
}

void Camera::Render() {
  if (!targetTexture_) return;
  FrameDrawer::RenderCamera(*this, *targetTexture_);
}

}  // namespace engine
