#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace bench {

// Draws nothing: a frame drawn with it costs the scene walk and the draw lists, not the rasterizer.
class NullRenderer final : public engine::Renderer {
 public:
  glm::ivec2 OutputSize() const override { return {1080, 1920}; }
  std::string Name() const override { return "null"; }
  bool IsSoftware() const override { return true; }
  void Clear(glm::vec4) override {}
  std::vector<uint8_t> ReadPixels() override { return {}; }
  void Present() override {}
  size_t triangles = 0;

 protected:
  TextureHandle CreateTexture(const engine::TextureSource&) override { return this; }
  void UpdateTexture(TextureHandle, const engine::TextureSource&) override {}
  void DestroyTexture(TextureHandle) override {}
  void DrawGeometry(TextureHandle, std::span<const engine::Vertex>, std::span<const int> indices) override {
    triangles += indices.size() / 3;
  }
};

}  // namespace bench
