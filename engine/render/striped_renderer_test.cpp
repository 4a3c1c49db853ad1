// The headless software renderer, in any number of stripes, must give exactly the pixels of one SDL
// software renderer drawing every call as it comes: the same frames go to both and every byte is
// compared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_source.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

// A texture whose pixels the test sets (random noise with random alpha), smooth or not.
class NoiseTexture final : public TextureSource {
 public:
  NoiseTexture(int width, int height, bool smooth, std::mt19937& random)
      : width_(width), height_(height), smooth_(smooth) {
    Repaint(random);
  }
  void Repaint(std::mt19937& random) {
    pixels_.resize(size_t(width_) * size_t(height_) * 4);
    for (uint8_t& byte : pixels_) byte = uint8_t(random());
    MarkPixelsChanged();
  }
  int TextureWidth() const override { return width_; }
  int TextureHeight() const override { return height_; }
  const uint8_t* Pixels() const override { return pixels_.data(); }
  bool SmoothSampling() const override { return smooth_; }

 private:
  int width_, height_;
  bool smooth_;
  std::vector<uint8_t> pixels_;
};

// The first byte where two pictures differ, as "x, y, channel", or "" when they are the same.
std::string FirstDifference(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual,
                            int width) {
  if (expected.size() != actual.size())
    return fmt::format("sizes {0} and {1}", expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i] != actual[i])
      return fmt::format("pixel ({0}, {1}) channel {2}: {3} instead of {4}", (i / 4) % size_t(width),
                         i / 4 / size_t(width), i % 4, actual[i], expected[i]);
  return "";
}

// Draws the same calls into the single renderer and a striped one.
struct RendererPair {
  std::unique_ptr<Renderer> single;
  std::unique_ptr<Renderer> striped;
  RendererPair(int width, int height, int stripes)
      : single(CreateSdlSoftwareRenderer(width, height)), striped(CreateSoftwareRenderer(width, height, stripes)) {}
  void Clear(glm::vec4 color) {
    single->Clear(color);
    striped->Clear(color);
  }
  void Draw(const TextureSource* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    single->DrawTriangles(texture, vertices, indices);
    striped->DrawTriangles(texture, vertices, indices);
  }
  void Collect() {
    single->CollectTextures();
    striped->CollectTextures();
  }
  std::string Difference() {
    return FirstDifference(single->ReadPixels(), striped->ReadPixels(), single->OutputSize().x);
  }
};

// Random batches of every kind the frame drawer makes, and some it does not.
class BatchMaker {
 public:
  BatchMaker(std::mt19937& random, glm::vec2 size) : random_(random), size_(size) {}

  float Range(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  // Whole pixels, half pixels or anywhere, sometimes off the picture's edges.
  float Coordinate(float extent) {
    float at = Range(-0.15f * extent, 1.1f * extent);
    switch (Pick(3)) {
      case 0: return std::round(at);
      case 1: return std::round(at) + 0.5f;
      default: return at;
    }
  }
  glm::u8vec4 Colour() {
    static const glm::u8vec4 kWhite{255, 255, 255, 255};
    // Opaque, fully transparent, one step from either, or anything.
    static const int kAlphas[] = {255, 255, 255, 0, 1, 254, -1, -1};
    if (Pick(3) == 0) return kWhite;
    const int alpha = kAlphas[Pick(8)];
    return {uint8_t(random_()), uint8_t(random_()), uint8_t(random_()), uint8_t(alpha < 0 ? random_() : alpha)};
  }
  glm::u8vec4 OpaqueColour() { return {uint8_t(random_()), uint8_t(random_()), uint8_t(random_()), 255}; }

  // An axis-aligned rectangle of one colour from two triangles, their corners in one of the orders a
  // batch may list them (SDL pairs triangles into rectangles only in some).
  void Rectangle(glm::vec2 min, glm::vec2 max, glm::u8vec4 colour, std::vector<Vertex>& vertices,
                 std::vector<int>& indices) {
    static const int kOrders[][6] = {{0, 1, 2, 0, 2, 3}, {0, 1, 3, 1, 2, 3}, {3, 0, 1, 1, 2, 3}, {2, 3, 0, 0, 1, 2}};
    const int first = int(vertices.size());
    vertices.push_back({{min.x, min.y}, colour, {0, 0}});
    vertices.push_back({{max.x, min.y}, colour, {1, 0}});
    vertices.push_back({{max.x, max.y}, colour, {1, 1}});
    vertices.push_back({{min.x, max.y}, colour, {0, 1}});
    for (int i : kOrders[Pick(4)]) indices.push_back(first + i);
  }

  // A quad that copies the texture's rows [0, rows) or fewer, somewhere and at any scale, maybe
  // mirrored, or one triangle of it.
  void TopRowsQuad(const TextureSource& texture, int rows, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    const glm::vec2 texels{float(texture.TextureWidth()), float(texture.TextureHeight())};
    const glm::vec2 from{float(Pick(int(texels.x))), float(Pick(rows))};
    const glm::vec2 span{float(1 + Pick(int(texels.x - from.x))), float(1 + Pick(rows - int(from.y)))};
    glm::vec2 uv0 = from / texels, uv1 = (from + span) / texels;
    if (Pick(6) == 0) std::swap(uv0.y, uv1.y);
    const glm::vec2 min{Coordinate(size_.x), Coordinate(size_.y)};
    const glm::vec2 max = min + (Pick(3) == 0 ? span : glm::vec2{Range(1, size_.x), Range(1, size_.y)});
    const glm::u8vec4 colour = Colour();
    const int first = int(vertices.size());
    vertices.push_back({{min.x, min.y}, colour, {uv0.x, uv0.y}});
    vertices.push_back({{max.x, min.y}, colour, {uv1.x, uv0.y}});
    vertices.push_back({{max.x, max.y}, colour, {uv1.x, uv1.y}});
    vertices.push_back({{min.x, max.y}, colour, {uv0.x, uv1.y}});
    if (Pick(5) == 0) {
      for (int i : {0, 1, 2}) indices.push_back(first + i);
    } else {
      for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
  }

  // An axis-aligned quad over part of the texture, at its own size or scaled, one colour or a gradient.
  void Quad(const TextureSource* texture, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    glm::vec2 min{Coordinate(size_.x), Coordinate(size_.y)};
    glm::vec2 uv0{0, 0}, uv1{1, 1};
    glm::vec2 extent{Range(1, 0.6f * size_.x), Range(1, 0.6f * size_.y)};
    if (texture) {
      glm::vec2 texels{float(texture->TextureWidth()), float(texture->TextureHeight())};
      glm::vec2 from{float(Pick(int(texels.x))), float(Pick(int(texels.y)))};
      glm::vec2 span{float(1 + Pick(int(texels.x - from.x))), float(1 + Pick(int(texels.y - from.y)))};
      uv0 = from / texels;
      uv1 = (from + span) / texels;
      if (Pick(3) == 0) extent = span;  // pixel for pixel
      if (Pick(8) == 0) std::swap(uv0.x, uv1.x);  // mirrored
    }
    if (Pick(2)) extent = glm::round(extent);
    glm::vec2 max = min + extent;
    glm::u8vec4 colour = Colour();
    const bool gradient = Pick(4) == 0;
    int first = int(vertices.size());
    vertices.push_back({{min.x, min.y}, colour, {uv0.x, uv0.y}});
    vertices.push_back({{max.x, min.y}, gradient ? Colour() : colour, {uv1.x, uv0.y}});
    vertices.push_back({{max.x, max.y}, colour, {uv1.x, uv1.y}});
    vertices.push_back({{min.x, max.y}, colour, {uv0.x, uv1.y}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
  }

  // A rotated quad, or a fan around a centre as radial fills make.
  void Turned(std::vector<Vertex>& vertices, std::vector<int>& indices) {
    glm::vec2 centre{Coordinate(size_.x), Coordinate(size_.y)};
    float radius = Range(2, 0.4f * size_.y), turn = Range(0, 6.28f);
    int corners = Pick(2) ? 4 : 3 + Pick(12);
    int first = int(vertices.size());
    vertices.push_back({centre, Colour(), {0.5f, 0.5f}});
    for (int i = 0; i <= corners; ++i) {
      float angle = turn + 6.2831853f * float(i) / float(corners);
      glm::vec2 direction{std::cos(angle), std::sin(angle)};
      vertices.push_back({centre + radius * direction, Colour(), 0.5f + 0.5f * direction});
    }
    for (int i = 1; i <= corners; ++i)
      for (int k : {0, i, i + 1}) indices.push_back(first + k);
  }

  // A batch of one to a dozen shapes.
  void Batch(const TextureSource* texture, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    vertices.clear();
    indices.clear();
    for (int shapes = 1 + (Pick(4) == 0 ? Pick(12) : 0); shapes > 0; --shapes) {
      if (Pick(3) == 0) {
        Turned(vertices, indices);
      } else {
        Quad(texture, vertices, indices);
      }
    }
    // Vertices no triangle uses: SDL still looks at them, and draws no textured batch when one has a
    // texture coordinate a rounding step outside 0 … 1.
    if (Pick(6) == 0) {
      const int spare = Pick(int(vertices.size()));
      vertices.insert(vertices.begin() + spare, Vertex{{1, 1}, Colour(), {0.5f, 0.5f}});
      for (int& index : indices) index += index >= spare ? 1 : 0;
    }
    if (Pick(10) == 0) vertices.push_back({{2, 3}, Colour(), {Pick(2) ? -1.2e-7f : 0.3f, Pick(2) ? 1.0000001f : 0.3f}});
  }

 private:
  std::mt19937& random_;
  glm::vec2 size_;
};

// What the frame tests share: the harness, the two renderers of a picture of that size, a seeded maker
// of batches and the buffers a batch is built in.
struct PairedFrames {
  testing::Harness harness;
  RendererPair pair;
  std::mt19937 random;
  BatchMaker maker;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  PairedFrames(int width, int height, int stripes, uint32_t seed)
      : pair(width, height, stripes), random(seed), maker(random, {float(width), float(height)}) {}
};

struct StripeCount : ::testing::TestWithParam<int> {};

// Frames of random batches over textures that are repainted, destroyed and made between frames.
TEST_P(StripeCount, RandomBatchesDrawTheSamePixels) {
  testing::Harness harness;
  const int width = 173, height = 241;
  RendererPair pair(width, height, GetParam());
  ASSERT_TRUE(pair.single && pair.striped);
  std::mt19937 random(uint32_t(1000 + GetParam()));
  BatchMaker maker(random, {float(width), float(height)});
  std::vector<std::unique_ptr<NoiseTexture>> textures;
  for (int i = 0; i < 6; ++i)
    textures.push_back(std::make_unique<NoiseTexture>(1 + maker.Pick(70), 1 + maker.Pick(70), i % 2 == 0, random));
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int frame = 0; frame < 24; ++frame) {
    if (frame % 5 != 4) pair.Clear({maker.Range(0, 1), maker.Range(0, 1), maker.Range(0, 1), maker.Range(0, 1)});
    for (int batch = 0; batch < 60; ++batch) {
      const TextureSource* texture = maker.Pick(5) == 0 ? nullptr : textures[size_t(maker.Pick(6))].get();
      maker.Batch(texture, vertices, indices);
      pair.Draw(texture, vertices, indices);
    }
    ASSERT_EQ(pair.Difference(), "") << "frame " << frame;
    ASSERT_EQ(pair.Difference(), "") << "read again, frame " << frame;
    textures[size_t(maker.Pick(6))]->Repaint(random);
    textures[size_t(frame % 6)] =
        std::make_unique<NoiseTexture>(1 + maker.Pick(70), 1 + maker.Pick(70), frame % 2 == 0, random);
    pair.Collect();
  }
}

// A texture repainted between two draws of one frame: the draw before shows the old pixels.
TEST_P(StripeCount, TextureRepaintedWithinAFrame) {
  testing::Harness harness;
  RendererPair pair(64, 97, GetParam());
  std::mt19937 random(7);
  NoiseTexture texture(16, 16, false, random);
  BatchMaker maker(random, {64, 97});
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  pair.Clear({0.2f, 0.3f, 0.4f, 1.0f});
  for (int i = 0; i < 6; ++i) {
    maker.Batch(&texture, vertices, indices);
    pair.Draw(&texture, vertices, indices);
    texture.Repaint(random);
  }
  EXPECT_EQ(pair.Difference(), "");
}

// Nothing drawn at all, and a frame with no clear, keep what the picture held.
TEST_P(StripeCount, EmptyFramesReadTheSame) {
  testing::Harness harness;
  RendererPair pair(50, 31, GetParam());
  EXPECT_EQ(pair.Difference(), "");
  pair.Clear({1.0f, 0.5f, 0.25f, 0.5f});
  EXPECT_EQ(pair.Difference(), "");
  EXPECT_EQ(pair.Difference(), "");
}

// Frames of the frame drawer: many images (flat, sprites, filled and radial, tinted with alpha) and
// rich-text labels whose texts change, with images made and destroyed between frames.
TEST_P(StripeCount, UiFramesDrawTheSamePixels) {
  testing::Harness harness{testing::Harness::Options{.temporaryDataFolder = false}};
  const int width = 360, height = 640;
  Screen::SetSize(width, height);
  GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject* canvas = GameObject::CreateUi("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
  const Sprite* sprites[] = {nullptr, Resources::LoadSprite("disc"), Resources::LoadSprite("panel"),
                             Resources::LoadSprite("gem")};
  std::mt19937 random{uint32_t(GetParam())};
  BatchMaker maker(random, {1, 1});
  std::vector<GameObject*> images;
  auto addImage = [&](int i) {
    GameObject* object = GameObject::CreateUi("Image", canvas);
    RectTransform* rect = object->GetRectTransform();
    rect->SetAnchoredPosition({maker.Range(-560, 560), maker.Range(-1000, 1000)});
    // From a few pixels to larger than the sprites, so that they are scaled both ways.
    rect->SetSizeDelta({maker.Range(6, 400), maker.Range(6, 400)});
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprites[i % 4]);
    image->SetColor({maker.Range(0, 1), maker.Range(0, 1), maker.Range(0, 1), i % 3 ? 0.8f : 1.0f});
    if (i % 5 == 0) {
      image->SetType(ImageType::Filled);
      image->SetFillMethod(i % 10 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal);
      image->SetFillAmount(maker.Range(0.1f, 1));
    }
    images.push_back(object);
  };
  for (int i = 0; i < 150; ++i) addImage(i);
  std::vector<Text*> labels;
  for (int i = 0; i < 30; ++i) {
    GameObject* object = GameObject::CreateUi("Label", canvas);
    object->GetRectTransform()->SetAnchoredPosition({maker.Range(-300, 300), maker.Range(-900, 900)});
    object->GetRectTransform()->SetSizeDelta({420, 60});
    labels.push_back(object->AddComponent<Text>());
    labels.back()->SetFontSize(24 + 4 * (i % 6));
  }
  RendererPair pair(width, height, GetParam());
  for (int frame = 0; frame < 4; ++frame) {
    for (size_t i = 0; i < labels.size(); ++i)
      labels[i]->SetText(fmt::format("Score {0} <color=#FFAA00FF>x{1}.5</color>", 97 * frame + int(i), frame));
    harness.Step();
    FrameDrawer::DrawFrame(*pair.single);
    FrameDrawer::DrawFrame(*pair.striped);
    ASSERT_EQ(pair.Difference(), "") << "frame " << frame;
    for (int i = 0; i < 10; ++i) {
      Destroy(images[size_t(i)]);
      addImage(i);
    }
    images.erase(images.begin(), images.begin() + 10);
  }
}

// Opaque rectangles (full-width bands, rectangles at whole and fractional positions, some reaching off
// the picture) over random batches and partly covered clears: what lies wholly under them is not drawn,
// and everything else must still come out the same.
TEST_P(StripeCount, OpaqueRectanglesOverOtherDraws) {
  const int width = 131, height = 157;
  PairedFrames frames(width, height, GetParam(), uint32_t(2000 + GetParam()));
  auto& [harness, pair, random, maker, vertices, indices] = frames;
  NoiseTexture texture(23, 31, true, random);
  for (int frame = 0; frame < 30; ++frame) {
    if (frame % 4 != 3) pair.Clear({maker.Range(0, 1), maker.Range(0, 1), maker.Range(0, 1), maker.Range(0, 1)});
    for (int batch = 0; batch < 24; ++batch) {
      vertices.clear();
      indices.clear();
      switch (maker.Pick(4)) {
        case 0: {  // a band across the picture
          const float top = maker.Coordinate(float(height));
          maker.Rectangle({-maker.Range(0, 3), top}, {float(width) + maker.Range(0, 3), top + maker.Range(2, 60)},
                          maker.OpaqueColour(), vertices, indices);
          break;
        }
        case 1: {  // a few rectangles, opaque or not
          for (int n = 1 + maker.Pick(4); n > 0; --n) {
            const glm::vec2 min{maker.Coordinate(float(width)), maker.Coordinate(float(height))};
            const glm::vec2 extent{maker.Range(1, 90), maker.Range(1, 90)};
            maker.Rectangle(min, min + (maker.Pick(2) ? glm::round(extent) : extent),
                            maker.Pick(2) ? maker.OpaqueColour() : maker.Colour(), vertices, indices);
          }
          break;
        }
        default: {
          const TextureSource* source = maker.Pick(2) ? &texture : nullptr;
          maker.Batch(source, vertices, indices);
          pair.Draw(source, vertices, indices);
          continue;
        }
      }
      pair.Draw(nullptr, vertices, indices);
    }
    ASSERT_EQ(pair.Difference(), "") << "frame " << frame;
  }
}

// Unsmoothed textures of many rows (as glyph pages are) drawn at first from their top rows only, then
// further and further down, within a frame and between frames, and repainted.
TEST_P(StripeCount, TallUnsmoothedTexturesDrawnFurtherDownLater) {
  const int width = 97, height = 211;
  PairedFrames frames(width, height, GetParam(), uint32_t(3000 + GetParam()));
  auto& [harness, pair, random, maker, vertices, indices] = frames;
  // Heights of a power of two and of an odd number times one.
  NoiseTexture pages[] = {NoiseTexture(40, 512, false, random), NoiseTexture(52, 19 * 32, false, random)};
  for (int frame = 0; frame < 12; ++frame) {
    pair.Clear({0.1f, 0.2f, 0.3f, 1.0f});
    for (int batch = 0; batch < 16; ++batch) {
      NoiseTexture& page = pages[maker.Pick(2)];
      const int reach = std::min(page.TextureHeight(), 3 + (frame * 16 + batch) * page.TextureHeight() / 160);
      vertices.clear();
      indices.clear();
      for (int quads = 1 + maker.Pick(3); quads > 0; --quads) maker.TopRowsQuad(page, reach, vertices, indices);
      pair.Draw(&page, vertices, indices);
    }
    ASSERT_EQ(pair.Difference(), "") << "frame " << frame;
    if (frame % 3 == 2) pages[frame % 2].Repaint(random);
  }
}

// Scaled copies across many stripes, from above the picture to below it, from inside it to below it
// and from above it to inside it: a stripe draws each unclipped, in a scratch target as tall as it.
TEST_P(StripeCount, TallScaledCopiesAcrossStripesAndThePictureEdges) {
  const int width = 120, height = 233;
  PairedFrames frames(width, height, GetParam(), uint32_t(4000 + GetParam()));
  auto& [harness, pair, random, maker, vertices, indices] = frames;
  NoiseTexture smooth(17, 29, true, random), sharp(31, 13, false, random);
  const TextureSource* textures[] = {&smooth, &sharp};
  const float h = float(height);
  const glm::vec2 spans[] = {{-20.5f, h + 7.25f}, {h * 0.4f, h + 19.0f}, {-13.0f, h * 0.6f},
                             {31.5f, h - 2.5f},   {2.0f, h - 1.0f},     {h * 0.3f, h}};
  for (int frame = 0; frame < 4; ++frame) {
    pair.Clear({0.5f, 0.4f, 0.3f, 1.0f});
    for (const glm::vec2& span : spans) {
      for (const TextureSource* texture : textures) {
        const float left = maker.Range(-10, 60), right = left + maker.Range(20, 90);
        const glm::u8vec4 colour = maker.Colour();
        vertices = {{{left, span.x}, colour, {0, 0}},
                    {{right, span.x}, colour, {1, 0}},
                    {{right, span.y}, colour, {1, 1}},
                    {{left, span.y}, colour, {0, 1}}};
        pair.Draw(texture, vertices, {0, 1, 2, 0, 2, 3});
      }
    }
    ASSERT_EQ(pair.Difference(), "") << "frame " << frame;
  }
}

// Two textured quads from one shared vertex list, the second with a texture coordinate outside 0 … 1:
// the first is drawn all the same, by one renderer and in stripes.
TEST_P(StripeCount, ABadVertexOfASharedListSpoilsOnlyItsOwnBatch) {
  testing::Harness harness;
  std::mt19937 random(7);
  NoiseTexture texture(8, 8, false, random);
  auto quad = [](float x, float v0) {
    return std::vector<Vertex>{{{x, 10}, {255, 255, 255, 255}, {0, v0}},
                               {{x + 20, 10}, {255, 255, 255, 255}, {1, v0}},
                               {{x + 20, 30}, {255, 255, 255, 255}, {1, 1}},
                               {{x, 30}, {255, 255, 255, 255}, {0, 1}}};
  };
  std::vector<Vertex> shared = quad(5, 0);
  for (const Vertex& vertex : quad(40, -0.1f)) shared.push_back(vertex);
  RendererPair pair(64, 40, GetParam());
  for (Renderer* renderer : {pair.single.get(), pair.striped.get()}) {
    renderer->Clear({0, 0, 0, 0});
    renderer->DrawTriangles(&texture, shared, std::vector<int>{0, 1, 2, 0, 2, 3});
    renderer->DrawTriangles(&texture, shared, std::vector<int>{4, 5, 6, 4, 6, 7});
  }
  const std::vector<uint8_t> pixels = pair.single->ReadPixels();
  auto alphaAt = [&](int x, int y) { return pixels[(size_t(y) * 64 + size_t(x)) * 4 + 3]; };
  int drawn = 0, drawnInBad = 0;
  for (int y = 12; y < 28; ++y)
    for (int x = 0; x < 64; ++x) (x < 30 ? drawn : drawnInBad) += alphaAt(x, y) != 0;
  EXPECT_GT(drawn, 200);
  EXPECT_EQ(drawnInBad, 0);
  EXPECT_EQ(pair.Difference(), "");
}

// One stripe, counts that divide the rows and counts that do not; more stripes than threads.
INSTANTIATE_TEST_SUITE_P(Stripes, StripeCount, ::testing::Values(1, 2, 3, 7, 8, 16));

}  // namespace
}  // namespace engine
