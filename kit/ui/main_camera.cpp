/*
 * Looks up the camera on its own object at activation and passes it to the listeners.
 */
#include "kit/ui/main_camera.h"

#include "engine/core/game_object.h"
#include "engine/world/camera.h"

namespace Tessmor::Brackenkit {

void MainCamera::OnActivated() {
  _camera = GetGameObject().GetComponent<engine::Camera>();
  OnMainCameraEnabled.Invoke(_camera.Get());
}

}  // namespace Tessmor::Brackenkit
