/*
 * Fills a Backends table whose entries forward to the SDL factories, and hands the finished table
 * to InstallBackends. Building the table opens no device and loads no font: the lambdas capture
 * nothing, and each factory runs only when its entry is called.
 */
#include "engine/platform/sdl_backends.h"

#include "engine/assets/font_backend.h"
#include "engine/audio/audio_output.h"
#include "engine/device/controller_rumble.h"
#include "engine/render/renderer.h"

namespace engine {

Backends SdlBackends() {
  Backends backends;
  backends.createFontBackend = [] { return CreateTtfFontBackend(); };
  backends.openAudioOutput = [](std::string& error) { return OpenSdlAudioOutput(error); };
  backends.createSoftwareRenderer = [](int width, int height) {
    return CreateSoftwareRenderer(width, height);
  };
  backends.rumbleController = [](float low, float high, int milliseconds) {
    return RumbleController(low, high, milliseconds);
  };
  backends.closeControllerRumble = [] { CloseControllerRumble(); };
  return backends;
}

void InstallSdlBackends() {
  InstallBackends(SdlBackends());
}

}  // namespace engine
