#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>

namespace engine {

class Camera;

// A rendered picture read back as RGBA pixels, which can be checked pixel by pixel and saved as PNG.
// Captures are drawn in software off-screen, so they work without a display.
class Screenshot {
 public:
  Screenshot() = default;
  // `rgba` holds width × height × 4 bytes, rows from the top.
  Screenshot(int width, int height, std::vector<uint8_t> rgba);

  // The frame as the screen shows it, at the screen's size times `scale` (at least 1).
  static Screenshot Capture(int scale = 1);
  // The frame drawn at any size (stretched from the screen's).
  static Screenshot CaptureSize(int width, int height);
  // The frame drawn into the window through its own renderer and read back; empty without a window.
  static Screenshot CaptureWindow();
  // What one camera renders (the world and its screen-space canvases) at its pixel size times `scale`.
  static Screenshot CaptureCamera(Camera& camera, int scale = 1);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // The pixel at (x, y) counted from the bottom-left, as screen points are; transparent black outside.
  glm::u8vec4 Pixel(int x, int y) const;
  // Rows from the top.
  const std::vector<uint8_t>& Pixels() const { return rgba_; }

  // Writes a PNG file (replacing it atomically); failures are logged and give false.
  bool SavePng(const std::string& path) const;
  // Reads a PNG file; false when it cannot.
  static bool LoadPng(const std::string& path, Screenshot& shot);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
