#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"

namespace engine {

class TextureSource;

// One corner of a triangle as a renderer draws it: a position in target pixels (origin top-left,
// y down, as rasterizers count), a colour that multiplies the texture, and texture coordinates
// (0 … 1 from the texture's top-left).
struct Vertex {
  glm::vec2 position{0.0f};
  glm::u8vec4 color{255, 255, 255, 255};
  glm::vec2 uv{0.0f};
};

// Draws coloured, optionally textured triangles into a target (a window or an off-screen picture) and
// reads the result back. Back ends implement the protected operations; textures are made from texture
// sources on first use and kept per renderer.
class Renderer {
 public:
  virtual ~Renderer();

  // The target's size in pixels.
  virtual glm::ivec2 OutputSize() const = 0;
  // A short description of the back end ("software", "opengl", …).
  virtual std::string Name() const = 0;
  virtual bool IsSoftware() const = 0;

  // Fills the whole target with one colour (0 … 1 per channel).
  virtual void Clear(glm::vec4 color) = 0;
  // Draws the triangles listed by `indices` (three per triangle, into `vertices`), blended over what is
  // there; without a texture they are flat colour. An index outside `vertices` draws none of them. The
  // back end is handed only the vertices the triangles use, so a batch from a long shared list (a draw
  // list's) costs only its own vertices, and no other vertex of that list can spoil it.
  void DrawTriangles(const TextureSource* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices);
  // The target's pixels as RGBA bytes, rows from the top.
  virtual std::vector<uint8_t> ReadPixels() = 0;
  // Shows what was drawn (a window back end flips its buffers).
  virtual void Present() = 0;
  // Finishes the drawing asked for so far; a back end that records draws to run them together does so
  // now. Frames end with it; reading pixels and presenting imply it.
  virtual void Flush() {}

  // Frees the textures of sources that have been destroyed.
  void CollectTextures();
  int DrawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 protected:
  using TextureHandle = void*;
  virtual TextureHandle CreateTexture(const TextureSource& source) = 0;
  virtual void UpdateTexture(TextureHandle texture, const TextureSource& source) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  virtual void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) = 0;
  // Back ends call this from their destructor, while they can still free textures.
  void DestroyAllTextures();

 private:
  struct CachedTexture {
    TextureHandle handle = nullptr;
    uint32_t version = 0;
    std::shared_ptr<LifeToken> life;
  };
  TextureHandle TextureFor(const TextureSource& source);

  // Keeps the vertices `indices` use, renumbered in order of first use, in batchVertices_ and
  // batchIndices_; false when an index lies outside `vertices`.
  bool KeepUsedVertices(std::span<const Vertex> vertices, std::span<const int> indices);

  std::unordered_map<int32_t, CachedTexture> textures_;
  int drawCalls_ = 0;
  // The batch being handed over, and per vertex of the list it comes from: its new number, valid when
  // stamped with the batch's number. Kept across frames, so drawing allocates nothing once grown.
  std::vector<Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::vector<int> renumbered_;
  std::vector<uint32_t> renumberedIn_;
  uint32_t batch_ = 0;
};

// A renderer that draws into an off-screen picture of the given size in software. It needs no display,
// so headless runs and tests can render and read pixels. Returns nullptr when it cannot be made.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height);
// The same drawn by `stripes` threads, each into its own band of rows (1: all on the calling thread;
// also when the stripes cannot be made). The pixels are the same for every count.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height, int stripes);
// The stripes the two-argument form uses: the hardware's threads, at most 12.
int DefaultSoftwareStripes();

}  // namespace engine
