#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace Tessmor::Brackenkit {

// Captures a camera to a PNG file in the "Recordings" folder beside the app's data folder, named
// "capture_{ticks}.png" after the local date and time.
class Screenshot : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;
  // Capture the main camera whenever the component is activated.
  bool MakeScreenshotOnEnable = false;
  // The picture is the camera's pixel size times this.
  int scale = 1;

  // Captures `cam`.
  bool MakeScreenshot();
  // Renders the camera once into an off-screen target with depth, reads it back and writes the PNG;
  // false (with an error in the log when the file could not be written) when nothing was saved.
  bool MakeScreenshot(engine::Camera* camera);

  // The folder captures go to.
  static std::string RecordingsFolder();
  // The local date and time as 100-nanosecond intervals since 1 January of year 1, 00:00.
  static int64_t LocalTicksNow();

 protected:
  void OnActivated() override;
};

}  // namespace Tessmor::Brackenkit
