#pragma once

#include <memory>
#include <span>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// Wraps an SDL renderer (a window's, or a software one drawing into a surface) as an engine renderer.
// The wrapper destroys the SDL renderer (and the surface, when given) when it goes.
std::unique_ptr<Renderer> WrapSdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface = nullptr);

// The drawing both SDL back ends share (the window's or one software renderer, and the striped one).
namespace sdl_draw {
// A 0 … 1 colour channel as a byte.
uint8_t ToByte(float channel);
// An RGBA32 surface of at least 1 x 1 pixels, cleared, or nullptr (logged).
SDL_Surface* CreatePicture(int width, int height);
// A blended texture of the source's width and sampling holding its pixels, or nullptr (logged): all its
// rows, or only the first `rows`.
SDL_Texture* CreateTexture(SDL_Renderer* renderer, const TextureSource& source, int rows = 0);
void UpdateTexture(SDL_Texture* texture, const TextureSource& source);
void DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const Vertex> vertices,
                  std::span<const int> indices);
}  // namespace sdl_draw

// One SDL software renderer drawing into a picture of its own, every call handed to SDL as it comes,
// or nullptr (logged). The headless renderer's pixels are measured against it.
std::unique_ptr<Renderer> CreateSdlSoftwareRenderer(int width, int height);

}  // namespace engine
