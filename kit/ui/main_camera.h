#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "kit/ui/callback_list.h"

namespace engine {
class Camera;
}

namespace Tessmor::Brackenkit {

// Sits on the scene's main camera and announces that camera each time it is activated, so that every
// canvas helper that follows the main camera can adopt it.
class MainCamera : public engine::Component {
 public:
  // Raised with the camera component of every MainCamera that is activated. Process-wide.
  static inline CallbackList<engine::Camera*> OnMainCameraEnabled;

 protected:
  void OnActivated() override;

 private:
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Tessmor::Brackenkit
