#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/world/camera_projection.h"
#include "engine/world/ray.h"

namespace engine {

class RenderTexture;

// What a camera does with its target before it draws.
enum class CameraClearFlags { SolidColor, Nothing };

// Looks into the world along its object's forward axis (+z), with +x to the right of the picture and +y
// up, and projects it onto its target: the screen, or a render texture. Screen points are pixels from
// the bottom-left corner of the target, with the distance in front of the camera as z; viewport points
// run 0 … 1 over the target.
class Camera : public Component {
 public:
  // The main camera: among active cameras marked as main, the one with the lowest depth (the first
  // activated on a tie); nullptr when there is none.
  static Camera* Main();

  // Cameras are marked as main unless told otherwise.
  bool IsMainCamera() const { return isMain_; }
  void SetMainCamera(bool main) { isMain_ = main; }

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the picture's height in world units, for an orthographic camera.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float value) { orthographicSize_ = value; }
  // The vertical field of view in degrees, for a perspective camera.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float value) { near_ = value; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float value) { far_ = value; }
  // Cameras draw in order of depth, lowest first.
  float Depth() const { return depth_; }
  void SetDepth(float value) { depth_ = value; }
  glm::vec4 BackgroundColor() const { return background_; }
  void SetBackgroundColor(glm::vec4 color) { background_ = color; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }

  // Where the camera draws: a render texture, or the screen when nullptr. The texture must outlive
  // its use here.
  RenderTexture* TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(RenderTexture* texture) { targetTexture_ = texture; }
  // Draws the world and this camera's canvases into the target texture at once (nothing without one).
  void Render();

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // The shake that camera impulses add to the camera's position this frame (world units).
  glm::vec3 ImpulseOffset() const { return impulseOffset_; }
  void SetImpulseOffset(glm::vec3 offset) { impulseOffset_ = offset; }
  // The camera's position as it draws, impulse included.
  glm::vec3 ViewPosition() const;

  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 CameraToWorldMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // The matrices and target size, for projecting many points.
  CameraProjection Projection() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  // The world point at screen position (x, y) and distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  // The ray from the near plane through a screen position, away from the camera.
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ScreenPointToRay(glm::vec3 screen) const { return ScreenPointToRay(glm::vec2(screen)); }
  Ray ViewportPointToRay(glm::vec2 viewport) const;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  bool isMain_ = true;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  RenderTexture* targetTexture_ = nullptr;
  glm::vec3 impulseOffset_{0.0f};
};

}  // namespace engine
