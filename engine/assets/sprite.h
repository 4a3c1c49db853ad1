#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/texture_source.h"

namespace engine {

// A picture that images and sprite renderers show: RGBA pixels with a name, a pivot and a density.
// Sprites loaded by name are owned by Resources for the whole run; code may make its own and must keep
// them alive while anything shows them.
class Sprite final : public TextureSource {
 public:
  // `rgba` holds width × height × 4 bytes, rows from the top.
  Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba);

  // A sprite of one flat colour, for tests and placeholders.
  static std::unique_ptr<Sprite> Solid(std::string name, int width, int height, uint32_t rgba);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  glm::vec2 Size() const { return {float(width_), float(height_)}; }

  // Pixels per world unit when a sprite renderer shows it (100 by default).
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float value) { pixelsPerUnit_ = value > 0.0f ? value : 100.0f; }
  // The point the sprite is placed by, 0 … 1 from the bottom-left (the centre by default).
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }

  int TextureWidth() const override { return width_; }
  int TextureHeight() const override { return height_; }
  const uint8_t* Pixels() const override { return rgba_.data(); }

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  float pixelsPerUnit_ = 100.0f;
  glm::vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
