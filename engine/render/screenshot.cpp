/*
 * Gathers pixels from the off-screen renderer, the window's output or a camera's render texture
 * into one kind of picture, and moves it to and from PNG. Capture only works out a size and hands
 * over to CaptureSize. Rows are stored from the top while Pixel counts from the bottom, so the
 * flip happens there alone.
 */
#include "engine/render/screenshot.h"

#include <algorithm>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"

namespace engine {

Screenshot::Screenshot(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)) {
  // Pads with zeros or cuts to the exact byte count, which Pixel relies on when it indexes without
  // checking the buffer.
  rgba_.resize(size_t(width_) * size_t(height_) * 4, 0);
}

Screenshot Screenshot::Capture(int scale) {
  scale = std::max(1, scale);
  return CaptureSize(Screen::Width() * scale, Screen::Height() * scale);
}

Screenshot Screenshot::CaptureSize(int width, int height) {
  UiSystem::Current().PrepareFrame();
  Renderer* renderer = RenderSystem::Current().Offscreen(width, height);
  if (!renderer) return {};
  FrameDrawer::DrawFrame(*renderer);
  return Screenshot(width, height, renderer->ReadPixels());
}

Screenshot Screenshot::CaptureWindow() {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels = RenderSystem::Current().ReadOutput(width, height);
  if (pixels.empty()) return {};
  return Screenshot(width, height, std::move(pixels));
}

Screenshot Screenshot::CaptureCamera(Camera& camera, int scale) {
  scale = std::max(1, scale);
  RenderTexture target(camera.PixelWidth() * scale, camera.PixelHeight() * scale);
  FrameDrawer::RenderCamera(camera, target);
  // Takes the size from the target, which has raised it to at least 1 × 1.
  return Screenshot(target.Width(), target.Height(), target.Pixels());
}

glm::u8vec4 Screenshot::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In a picture 10 high, y = 0 reads stored row 9 and y = 9 reads row 0.
  size_t i = (size_t(height_ - 1 - y) * size_t(width_) + size_t(x)) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

bool Screenshot::SavePng(const std::string& path) const {
  std::string error;
  if (!PngCodec::Save(path, width_, height_, rgba_, error)) {
    Log::Error("Saving the screenshot {0} failed: {1}", path, error);
    return false;
  }
  return true;
}

bool Screenshot::LoadPng(const std::string& path, Screenshot& shot) {
  PngCodec::Picture picture;
  std::string error;
  // On failure `shot` keeps what it held, and the error text is dropped.
  if (!PngCodec::Load(path, picture, error)) return false;
  shot = Screenshot(picture.width, picture.height, std::move(picture.rgba));
  return true;
}

}  // namespace engine
