/*
 * Builds sprites whose pixel buffer matches their size, from given bytes or from one packed
 * colour.
 */
#include "engine/assets/sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)),
      width_(std::max(0, width)),
      height_(std::max(0, height)),
      rgba_(std::move(rgba)) {
  // Short data is padded with transparent black and long data cut, so readers of Pixels() can rely
  // on the size.
  rgba_.resize(size_t(width_) * size_t(height_) * 4, 0);
}

std::unique_ptr<Sprite> Sprite::Solid(std::string name, int width, int height, uint32_t rgba) {
  std::vector<uint8_t> pixels(size_t(std::max(0, width)) * size_t(std::max(0, height)) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Red is the highest byte: 0xFF800040 gives 255, 128, 0, 64.
    pixels[i] = uint8_t(rgba >> 24);
    pixels[i + 1] = uint8_t(rgba >> 16);
    pixels[i + 2] = uint8_t(rgba >> 8);
    pixels[i + 3] = uint8_t(rgba);
  }
  return std::make_unique<Sprite>(std::move(name), width, height, std::move(pixels));
}

}  // namespace engine
