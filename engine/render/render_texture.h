#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An off-screen colour target a camera can render into instead of the screen; after the camera's
// Render() it holds the picture as RGBA bytes, rows from the top. It may ask for a depth buffer of
// 16 or 24 bits; the world is drawn farthest first, so a target with depth sees nearer shapes in front
// exactly as one without.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bits of the depth buffer (0: none).
  int DepthBits() const { return depthBits_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void SetPixels(std::vector<uint8_t> pixels) { pixels_ = std::move(pixels); }

 private:
  int width_;
  int height_;
  int depthBits_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
