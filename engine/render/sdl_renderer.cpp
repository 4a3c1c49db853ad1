/*
 * Draws the engine's textured and untextured triangles through SDL's renderer API, whether SDL
 * renders to a window or into a surface in memory. The class implements the engine's renderer
 * interface and forwards texture and geometry work to the free functions in sdl_draw, which keep
 * no state and take the SDL renderer or texture as an argument. Texture handles are plain
 * SDL_Texture pointers, so they are valid only with the renderer that made them. The two factories
 * at the end build the wrapper, which from then on owns what it was given.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "engine/render/texture_source.h"

namespace engine {
namespace {

using sdl_draw::ToByte;

// The engine renderer on top of SDL's renderer API, the same drawing code for hardware and software.
class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
      name_ = info.name ? info.name : "unknown";
      software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // This mode governs untextured geometry; textures carry their own blend mode, set when they
    // are created.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  ~SdlRenderer() override {
    // Textures go first because they belong to the SDL renderer, and the surface goes last because
    // a software renderer draws into it.
    DestroyAllTextures();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  glm::ivec2 OutputSize() const override {
    // The zeros stand when the query fails, which makes ReadPixels return an empty vector.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
  }
  std::string Name() const override { return name_; }
  bool IsSoftware() const override { return software_; }

  void Clear(glm::vec4 color) override {
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(renderer_);
  }

  std::vector<uint8_t> ReadPixels() override {
    glm::ivec2 size = OutputSize();
    std::vector<uint8_t> pixels(size_t(size.x) * size_t(size.y) * 4);
    if (pixels.empty()) return pixels;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4) != 0) {
      Log::Error("Reading the rendered pixels failed: {0}", SDL_GetError());
      // A failed read still returns a buffer of the full size, all transparent black, so callers
      // can index it as usual.
      std::fill(pixels.begin(), pixels.end(), 0);
    }
    return pixels;
  }

  void Present() override { SDL_RenderPresent(renderer_); }

 protected:
  TextureHandle CreateTexture(const TextureSource& source) override {
    return sdl_draw::CreateTexture(renderer_, source);
  }

  void UpdateTexture(TextureHandle texture, const TextureSource& source) override {
    sdl_draw::UpdateTexture(static_cast<SDL_Texture*>(texture), source);
  }

  void DestroyTexture(TextureHandle texture) override {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
  }

  void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) override {
    sdl_draw::DrawGeometry(renderer_, static_cast<SDL_Texture*>(texture), vertices, indices);
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  std::string name_ = "unknown";
  bool software_ = false;
};

}  // namespace

namespace sdl_draw {

uint8_t ToByte(float channel) {
  // Adding a half before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Clamping first
  // keeps the largest value at 255.5, which truncates to 255 and cannot wrap.
  return Uint8(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Surface* CreatePicture(int width, int height) {
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!picture) Log::Error("Creating a {0} x {1} picture failed: {2}", width, height, SDL_GetError());
  return picture;
}

SDL_Texture* CreateTexture(SDL_Renderer* renderer, const TextureSource& source, int rows) {
  const int height = std::max(1, source.TextureHeight());
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, std::max(1, source.TextureWidth()),
                        rows > 0 ? std::min(rows, height) : height);
  if (!texture) {
    Log::Error("Creating a texture failed: {0}", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, source.SmoothSampling() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  UpdateTexture(texture, source);
  return texture;
}

void UpdateTexture(SDL_Texture* texture, const TextureSource& source) {
  // A source without area uploads nothing, although its texture is still 1 pixel in each empty
  // dimension.
  if (source.TextureWidth() <= 0 || source.TextureHeight() <= 0) return;
  // The null rectangle means the texture's own area, so a texture made with fewer rows than the
  // source takes just the top ones.
  SDL_UpdateTexture(texture, nullptr, source.Pixels(), source.TextureWidth() * 4);
}

void DrawGeometry(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const Vertex> vertices,
                  std::span<const int> indices) {
  static_assert(sizeof(glm::u8vec4) == sizeof(SDL_Color));
  const Vertex* v = vertices.data();
  int stride = int(sizeof(Vertex));
  // SDL reads positions, colours and texture coordinates straight from the interleaved vertices,
  // stepping by the size of a whole Vertex, so nothing is copied into separate arrays here.
  SDL_RenderGeometryRaw(renderer, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                        stride, &v->uv.x, stride, int(vertices.size()), indices.data(), int(indices.size()),
                        int(sizeof(int)));
}

}  // namespace sdl_draw

std::unique_ptr<Renderer> WrapSdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownedSurface) {
  // On null nothing is wrapped and the surface stays the caller's to free.
  if (!renderer) return nullptr;
  return std::make_unique<SdlRenderer>(renderer, ownedSurface);
}

std::unique_ptr<Renderer> CreateSdlSoftwareRenderer(int width, int height) {
  SDL_Surface* surface = sdl_draw::CreatePicture(width, height);
  if (!surface) return nullptr;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error("Creating the software renderer failed: {0}", SDL_GetError());
    // No wrapper owns the surface yet, so it is freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return WrapSdlRenderer(renderer, surface);
}

}  // namespace engine
