#pragma once

#include <cstdint>

#include "engine/core/object.h"

namespace engine {

// Pixels that renderers upload as a texture: sprites and glyph atlas pages. Each renderer keeps its
// own copy, re-uploads it when the pixel version changes and frees it once the source is destroyed.
class TextureSource : public Object {
 public:
  virtual int TextureWidth() const = 0;
  virtual int TextureHeight() const = 0;
  // RGBA bytes, 4 per pixel, rows from the top, straight (not premultiplied) alpha.
  virtual const uint8_t* Pixels() const = 0;
  // Pictures are sampled smoothly when scaled; glyphs, drawn at their own size, are not.
  virtual bool SmoothSampling() const { return true; }

  uint32_t PixelVersion() const { return pixelVersion_; }

 protected:
  void MarkPixelsChanged() { ++pixelVersion_; }

 private:
  uint32_t pixelVersion_ = 0;
};

}  // namespace engine
