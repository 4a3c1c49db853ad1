#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioOutput;
class FontBackend;
class Renderer;

// The platform code the engine reaches through: font files, the sound device, the software renderer
// and controller rumble. The engine library itself holds none of it; the program installs it once at
// start (the desktop program and the test programs install the SDL ones, see
// engine/platform/sdl_backends.h). A missing entry acts as a platform without that device.
struct Backends {
  std::function<std::unique_ptr<FontBackend>()> createFontBackend;
  // The default sound device, or nullptr with the reason in `error`.
  std::function<std::unique_ptr<AudioOutput>(std::string& error)> openAudioOutput;
  // An off-screen renderer of that size drawing in software, or nullptr.
  std::function<std::unique_ptr<Renderer>(int width, int height)> createSoftwareRenderer;
  // Rumbles the first game controller (strengths 0 … 1); false when there is none.
  std::function<bool(float lowStrength, float highStrength, int milliseconds)> rumbleController;
  std::function<void()> closeControllerRumble;
};

// Replaces the installed back ends; call before the first application starts.
void InstallBackends(Backends backends);
const Backends& InstalledBackends();

}  // namespace engine
