/*
 * Each frame, copies the current total shake, scaled by the gain, to the camera on the same
 * object.
 */
#include "engine/world/camera_impulse_listener.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/world/camera.h"
#include "engine/world/camera_impulse_system.h"

namespace engine {

void CameraImpulseListener::OnAfterUpdate() {
  Camera* camera = GetGameObject().GetComponent<Camera>();
  if (!camera) return;
  camera->SetImpulseOffset(CameraImpulseSystem::Current().Displacement(Time::Now()) * gain_);
}

void CameraImpulseListener::OnDeactivated() {
  // Without this reset the last offset would stay and leave the view displaced.
  if (Camera* camera = GetGameObject().GetComponent<Camera>()) camera->SetImpulseOffset(glm::vec3(0.0f));
}

}  // namespace engine
