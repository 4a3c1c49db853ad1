/*
 * Raises the requested size to at least 1 × 1 before sizing the pixels, which start as transparent
 * black.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      depthBits_(std::max(0, depthBits)),
      pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

}  // namespace engine
