#pragma once

#include <optional>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/rect.h"

namespace engine {

struct CameraProjection;
class DrawList;
class TextureSource;

// Turns a graphic's shapes, given in its rect transform's local space, into triangles of a draw list in
// target pixels: through the object's world matrix, then either straight to the screen (overlay
// canvases, whose world positions are screen pixels) or through a camera, then scaled to the target.
class UiMeshBuilder {
 public:
  // The way from a graphic's local space to the target.
  struct Mapping {
    glm::mat4 localToWorld{1.0f};
    const CameraProjection* camera = nullptr;  // nullptr: world positions are screen pixels
    glm::vec2 targetScale{1.0f};               // target pixels per screen pixel
    float targetHeight = 0.0f;                 // target pixels, to turn y up into y down
  };

  UiMeshBuilder(DrawList& list, const Mapping& mapping, float alpha);

  // A textured (or, without texture, flat) rectangle; `uv` is the part of the texture it shows, 0 … 1
  // from the texture's top-left.
  void AddRect(const TextureSource* texture, const Rect& local, const Rect& uv, glm::vec4 color);
  // A convex polygon; each corner's texture coordinates are its place in `uvSpace` (0 … 1, y down).
  void AddPolygon(const TextureSource* texture, std::span<const glm::vec2> local, const Rect& uvSpace,
                  glm::vec4 color);
  // A glyph picture of `pixelSize` target pixels whose top-left corner lies at `localTopLeft`; snapped to
  // whole pixels when the mapping keeps it upright and unscaled, so text stays crisp.
  void AddGlyph(const TextureSource* page, glm::vec2 localTopLeft, glm::vec2 localSize, const Rect& uv,
                glm::ivec2 pixelSize, glm::vec4 color);

  // Target pixels per local unit (along x), for choosing the pixel size of text.
  float PixelsPerUnit() const;
  // A part of the screen (pixels, y up) where nothing is drawn, or none.
  void SetHole(std::optional<Rect> screenRect);

  // A local point on the target (pixels, y down); false when it lies behind the camera.
  bool ToTarget(glm::vec2 local, glm::vec2& target) const;
  // A local point on the screen (pixels, y up); false when it lies behind the camera.
  static bool ToScreen(const glm::mat4& localToWorld, const CameraProjection* camera, glm::vec2 local,
                       glm::vec2& screen);

 private:
  void Emit(const TextureSource* texture, std::span<const glm::vec2> target, std::span<const glm::vec2> uv,
            glm::vec4 color);

  DrawList& list_;
  Mapping mapping_;
  float alpha_;
  std::optional<Rect> hole_;  // in target pixels
};

}  // namespace engine
