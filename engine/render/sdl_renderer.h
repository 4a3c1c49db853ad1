#pragma once

#include <memory>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Wraps an SDL renderer (a window's, or a software one drawing into a surface) as an engine renderer.
// The wrapper destroys the SDL renderer (and the surface, when given) when it goes.
std::unique_ptr<Renderer> WrapSdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface = nullptr);

}  // namespace engine
