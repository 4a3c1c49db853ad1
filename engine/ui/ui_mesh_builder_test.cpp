#include "engine/ui/ui_mesh_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Keeps the vertices it is asked to draw.
class RecordingRenderer final : public Renderer {
 public:
  glm::ivec2 OutputSize() const override { return {100, 100}; }
  std::string Name() const override { return "recording"; }
  bool IsSoftware() const override { return true; }
  void Clear(glm::vec4) override {}
  std::vector<uint8_t> ReadPixels() override { return {}; }
  void Present() override {}
  std::vector<Vertex> drawn;

 protected:
  TextureHandle CreateTexture(const TextureSource&) override { return this; }
  void UpdateTexture(TextureHandle, const TextureSource&) override {}
  void DestroyTexture(TextureHandle) override {}
  void DrawGeometry(TextureHandle, std::span<const Vertex> vertices, std::span<const int> indices) override {
    for (int index : indices) drawn.push_back(vertices[size_t(index)]);
  }
};

// A renderer refuses a whole batch for one texture coordinate outside 0 … 1, so a polygon corner that
// rounding puts a hair outside its rect must still map inside it.
TEST(UiMeshBuilderTest, PolygonCornersJustOutsideTheirRectKeepTheirTextureCoordinatesInside) {
  DrawList list;
  UiMeshBuilder::Mapping mapping;
  mapping.targetHeight = 100.0f;
  UiMeshBuilder builder(list, mapping, 1.0f);
  const Rect space{10.0f, 20.0f, 40.0f, 30.0f};
  const std::vector<glm::vec2> corners = {
      {10.0f - 1e-5f, 20.0f - 1e-5f}, {50.0f + 1e-5f, 20.0f}, {50.0f, 50.0f + 1e-5f}, {20.0f, 35.0f}};
  builder.AddPolygon(nullptr, corners, space, glm::vec4(1.0f));
  RecordingRenderer renderer;
  list.Submit(renderer);
  ASSERT_FALSE(renderer.drawn.empty());
  bool sawInner = false;
  for (const Vertex& vertex : renderer.drawn) {
    EXPECT_GE(vertex.uv.x, 0.0f);
    EXPECT_LE(vertex.uv.x, 1.0f);
    EXPECT_GE(vertex.uv.y, 0.0f);
    EXPECT_LE(vertex.uv.y, 1.0f);
    if (vertex.position.x == 20.0f) {
      // A corner inside keeps its place: a quarter across, half way down.
      EXPECT_FLOAT_EQ(vertex.uv.x, 0.25f);
      EXPECT_FLOAT_EQ(vertex.uv.y, 0.5f);
      sawInner = true;
    }
  }
  EXPECT_TRUE(sawInner);
}

}  // namespace
}  // namespace engine
