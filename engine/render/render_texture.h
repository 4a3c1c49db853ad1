#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An off-screen colour target a camera can render into instead of the screen; after the camera's
// Render() it holds the picture as RGBA bytes, rows from the top.
class RenderTexture {
 public:
  RenderTexture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void SetPixels(std::vector<uint8_t> pixels) { pixels_ = std::move(pixels); }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
