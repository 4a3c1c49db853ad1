#pragma once

#include "engine/platform/backends.h"

namespace engine {

// The SDL back ends (SDL_ttf fonts, the SDL sound device, SDL's software renderer, SDL game
// controllers). They live in the engine's back-end library, which programs link beside the engine.
Backends SdlBackends();
// Installs SdlBackends() (see InstallBackends).
void InstallSdlBackends();

}  // namespace engine
