// A frame's draws are recorded (copied into buffers kept from frame to frame) and run when the frame is
// flushed: each of N stripes, a band of whole rows, is drawn by its own thread with its own SDL software
// renderer. Every stripe renderer draws into its own surface header over the one shared picture, clipped
// to its rows. A stripe holds a copy of a texture once one of its batches uses it: SDL caches blit state
// on a source surface, so one surface must never be blitted from two threads.
//
// The pixels must be exactly those of one SDL software renderer drawing the whole frame. Clipping to the
// stripe changes nothing for a batch that lies inside the stripe, nor for fills, triangles and unscaled
// copies crossing it (they clip pixel for pixel). A scaled copy does change when clipped: SDL turns an
// axis-aligned textured quad into a scaled blit, and a clipped scaled blit picks its source pixels anew.
// Such a batch crossing a stripe edge is drawn by that stripe unclipped into a scratch target that holds
// a copy of the stripe's rows, and only those rows are copied back. The scratch target is only as tall
// as the batch, which is moved up by whole rows into it, so that the batch meets the target's edges
// exactly where it meets the picture's.
//
// Two things save most of the time without changing a pixel. Flat batches are drawn as SDL draws them
// but faster where the same pixels allow it: opaque parts without blending, and blended rectangles by
// SDL's arithmetic without its slow generic path (see DrawFlat). And a batch that lies wholly inside the
// rows and columns that a later opaque rectangle paints over is not drawn at all (a clear only fills the
// rows that such rectangles leave).
//
// Where the stripes fall changes no pixel, only the time: after each frame they move so that each takes
// about the same drawing time (a flat fill costs SDL far more per pixel than a copy). A textured batch
// is dropped, as SDL drops it, when any of its vertices has a texture coordinate outside 0 … 1.

#include "engine/render/sdl_striped_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_source.h"

namespace engine {
namespace {

// Rows and columns a batch may write beyond its vertices' extent (SDL truncates positions toward zero).
constexpr int kMargin = 2;
// Positions are clamped to this before they are turned into pixel rows and columns.
constexpr float kFar = 1e7f;
// Rows beyond which a batch is not moved into a short scratch target (moving it would round its
// positions, which are exact only while they need no more than the float's 24 bits).
constexpr float kMovableRows = 4e6f;
// Opaque rectangles smaller than this (in pixels) are not worth checking batches against.
constexpr int kSmallestCover = 64 * 64;
// The commands a frame's buffers hold room for when the renderer is made.
constexpr size_t kReservedCommands = 1024;
// The fewest rows of a texture that a stripe's copy of it holds.
constexpr int kFewestCopiedRows = 16;
// The opaque rectangles a stripe checks each batch against, the largest kept.
constexpr size_t kCoversPerStripe = 16;

// Whether a textured triangle maps its texture onto the target pixel for pixel (a translation by any
// amount of texture pixels that are whole numbers), so that a copy SDL makes of it is not scaled.
bool IsUnscaledCopy(const Vertex* corner[3], float textureWidth, float textureHeight) {
  double offsetX = 0, offsetY = 0;
  for (int i = 0; i < 3; ++i) {
    float texelX = corner[i]->uv.x * textureWidth, texelY = corner[i]->uv.y * textureHeight;
    if (texelX != std::floor(texelX) || texelY != std::floor(texelY)) return false;
    double dx = double(corner[i]->position.x) - double(texelX);
    double dy = double(corner[i]->position.y) - double(texelY);
    if (i == 0) {
      offsetX = dx;
      offsetY = dy;
    } else if (dx != offsetX || dy != offsetY) {
      return false;
    }
  }
  return true;
}

// Whether a textured batch can be clipped to a stripe without changing a pixel: none of its triangles
// could be half of an axis-aligned quad that SDL would blit scaled.
bool TexturedBatchIsClipSafe(std::span<const Vertex> vertices, std::span<const int> indices, float textureWidth,
                             float textureHeight) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex* corner[3];
    for (int k = 0; k < 3; ++k) {
      int index = indices[i + size_t(k)];
      if (index < 0 || size_t(index) >= vertices.size()) return false;
      corner[k] = &vertices[size_t(index)];
    }
    bool axisAlignedEdge = false;
    for (int a = 0; a < 3; ++a) {
      const glm::vec2 p = corner[a]->position, q = corner[(a + 1) % 3]->position;
      axisAlignedEdge = axisAlignedEdge || p.x == q.x || p.y == q.y;
    }
    if (axisAlignedEdge && !IsUnscaledCopy(corner, textureWidth, textureHeight)) return false;
  }
  return true;
}

// SDL refuses to draw a textured batch when any vertex it is given has a texture coordinate outside
// 0 … 1.
bool AnyTextureCoordinateOutOfRange(std::span<const Vertex> vertices) {
  bool out = false;
  for (const Vertex& vertex : vertices)
    out |= vertex.uv.x < 0.0f || vertex.uv.y < 0.0f || vertex.uv.x > 1.0f || vertex.uv.y > 1.0f;
  return out;
}

// The pixels that two triangles (six indices) surely paint when they make an axis-aligned rectangle,
// shrunk by a margin that covers SDL's truncation and its edge rules; empty otherwise.
SDL_Rect InnerRectangle(std::span<const Vertex> vertices, const int* corners) {
  int distinct[4], count = 0, shared = 0;
  for (int i = 0; i < 6; ++i) {
    const int index = corners[i];
    const bool seen = std::find(distinct, distinct + count, index) != distinct + count;
    if (i >= 3 && std::find(corners, corners + 3, index) != corners + 3) ++shared;
    if (!seen) {
      if (count == 4) return {};
      distinct[count++] = index;
    }
  }
  if (count != 4 || shared != 2) return {};
  float minX = vertices[size_t(distinct[0])].position.x, maxX = minX;
  float minY = vertices[size_t(distinct[0])].position.y, maxY = minY;
  for (int index : distinct) {
    const glm::vec2 p = vertices[size_t(index)].position;
    // (Far out, SDL's conversions to whole pixels overflow.)
    if (!(std::abs(p.x) < 1e6f) || !(std::abs(p.y) < 1e6f)) return {};
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Every corner of the rectangle is a vertex, and the shared edge is its diagonal.
  for (int index : distinct) {
    const glm::vec2 p = vertices[size_t(index)].position;
    if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return {};
  }
  int corner[4] = {0, 0, 0, 0};
  for (int index : distinct) {
    const glm::vec2 p = vertices[size_t(index)].position;
    ++corner[(p.x == maxX ? 1 : 0) + (p.y == maxY ? 2 : 0)];
  }
  if (corner[0] != 1 || corner[1] != 1 || corner[2] != 1 || corner[3] != 1) return {};
  int sharedCorners[2], n = 0;
  for (int i = 3; i < 6; ++i)
    if (std::find(corners, corners + 3, corners[i]) != corners + 3) sharedCorners[n++] = corners[i];
  const glm::vec2 a = vertices[size_t(sharedCorners[0])].position, b = vertices[size_t(sharedCorners[1])].position;
  if (a.x == b.x || a.y == b.y) return {};
  const int left = int(std::ceil(minX)) + kMargin, right = int(std::floor(maxX)) - kMargin;
  const int top = int(std::ceil(minY)) + kMargin, bottom = int(std::floor(maxY)) - kMargin;
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Blends one colour over a rectangle of an RGBA32 picture (clipped to `clip`) exactly as SDL's blended
// rectangle fill does, by the same integer arithmetic, channel by channel through tables. SDL fills a
// picture of this byte order by its slowest, generic path.
void BlendFill(SDL_Surface* picture, SDL_Rect rect, const SDL_Rect& clip, glm::u8vec4 colour) {
  if (!SDL_IntersectRect(&rect, &clip, &rect)) return;
  // SDL premultiplies the colour, then per channel: new = (255 - alpha) × old / 255 + added.
  const unsigned keep = 255u - colour.a;
  const unsigned added[4] = {colour.r * unsigned(colour.a) / 255u, colour.g * unsigned(colour.a) / 255u,
                             colour.b * unsigned(colour.a) / 255u, colour.a};
  uint8_t table[4][256];
  for (int channel = 0; channel < 4; ++channel)
    for (unsigned old = 0; old < 256; ++old) table[channel][old] = uint8_t(keep * old / 255u + added[channel]);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    uint8_t* pixel = static_cast<uint8_t*>(picture->pixels) + size_t(picture->pitch) * size_t(y) + size_t(rect.x) * 4;
    for (uint8_t* end = pixel + size_t(rect.w) * 4; pixel != end; pixel += 4) {
      pixel[0] = table[0][pixel[0]];
      pixel[1] = table[1][pixel[1]];
      pixel[2] = table[2][pixel[2]];
      pixel[3] = table[3][pixel[3]];
    }
  }
}

// Draws an untextured batch as SDL's software renderer draws it, only faster. SDL turns each pair of
// triangles that makes an axis-aligned rectangle of one colour into a filled rectangle, which it always
// blends, and draws the other triangles as they are. The batch is split the same way here, by the same
// tests in the same order, and each part drawn so that it gives the same pixels: opaque parts without
// blending (a plain store, where SDL blends each triangle through a picture of its own), rectangles of
// a colour with alpha in between by BlendFill (when `picture` is what the renderer draws into, clipped
// to `clip`), and fully transparent rectangles, which change nothing, not at all.
void DrawFlat(SDL_Renderer* renderer, SDL_Surface* picture, const SDL_Rect& clip, std::span<const Vertex> vertices,
              std::span<const int> indices) {
  auto at = [&](int k) { return vertices[size_t(k)].position; };
  auto colour = [&](int k) { return vertices[size_t(k)].color; };
  auto triangle = [&](const int* corners) {
    const bool opaque = colour(corners[0]).a == 255 && colour(corners[1]).a == 255 && colour(corners[2]).a == 255;
    SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    sdl_draw::DrawGeometry(renderer, nullptr, vertices, std::span(corners, 3));
  };
  int prev[3] = {-1, -1, -1};
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
    if (prev[0] == -1) {
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
      continue;
    }
    int sharedCorners = 0;
    for (int p : prev) sharedCorners += p == k0 || p == k1 || p == k2 ? 1 : 0;
    bool quad = sharedCorners == 2;
    int a = -1, b = -1;
    if (quad) {
      const glm::vec2 p0 = at(k0), p1 = at(k1), p2 = at(k2);
      // The top-left and bottom-right corners, then the current triangle's third one and the previous one's.
      if (p0.x <= p1.x && p0.y <= p1.y) {
        a = p0.x <= p2.x && p0.y <= p2.y ? k0 : k2;
      } else {
        a = p1.x <= p2.x && p1.y <= p2.y ? k1 : k2;
      }
      if (p0.x >= p1.x && p0.y >= p1.y) {
        b = p0.x >= p2.x && p0.y >= p2.y ? k0 : k2;
      } else {
        b = p1.x >= p2.x && p1.y >= p2.y ? k1 : k2;
      }
      const int c = k0 != a && k0 != b ? k0 : (k1 != a && k1 != b ? k1 : k2);
      const int c2 = prev[0] != a && prev[0] != b ? prev[0] : (prev[1] != a && prev[1] != b ? prev[1] : prev[2]);
      const glm::vec2 pa = at(a), pb = at(b);
      for (int third : {c, c2}) {
        const glm::vec2 pc = at(third);
        quad = quad && ((pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x));
      }
      quad = quad && colour(a) == colour(b) && colour(a) == colour(c) && colour(a) == colour(c2);
    }
    if (!quad) {
      triangle(prev);
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
      continue;
    }
    prev[0] = -1;
    const glm::vec2 pa = at(a), pb = at(b);
    const SDL_FRect rectangle{pa.x, pa.y, pb.x - pa.x, pb.y - pa.y};
    const glm::u8vec4 fill = colour(k0);
    if (rectangle.w == 0.0f || rectangle.h == 0.0f || fill.a == 0) continue;
    if (fill.a < 255 && picture) {
      // SDL's own rounding of the rectangle to whole pixels.
      const SDL_Rect pixels{int(rectangle.x), int(rectangle.y), std::max(int(rectangle.w), 1),
                            std::max(int(rectangle.h), 1)};
      SDL_RenderFlush(renderer);
      BlendFill(picture, pixels, clip, fill);
      continue;
    }
    SDL_SetRenderDrawBlendMode(renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRectF(renderer, &rectangle);
  }
  if (prev[0] != -1) triangle(prev);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool Contains(const SDL_Rect& outer, int left, int top, int right, int bottom) {
  return left >= outer.x && right <= outer.x + outer.w && top >= outer.y && bottom <= outer.y + outer.h;
}

}  // namespace

// A texture as the stripes hold it: a copy in each stripe that has drawn from it.
//
// A texture sampled without smoothing (a glyph page, filled from the top) is copied only as far down as
// its batches reach, in a height that is the texture's divided by a power of two, 2^rowScale. Its
// batches' vertical texture coordinates are multiplied by that power of two: that is exact, and so is
// every row SDL works out from a coordinate and the copy's height (the product is the same number,
// rounded once), so the pixels are those of the whole texture.
struct StripedSoftwareRenderer::StripeTextures {
  // The pixels' owner; alive whenever a batch of this texture is recorded.
  const TextureSource* source = nullptr;
  std::vector<SDL_Texture*> perStripe;
  float width = 1;
  float height = 1;
  int rowScale = 0;
};

struct StripedSoftwareRenderer::Command {
  bool clear = false;
  SDL_Color color{};
  StripeTextures* texture = nullptr;
  int firstVertex = 0, vertexCount = 0;
  int firstIndex = 0, indexCount = 0;
  // The pixels the batch can touch: columns [left, right), rows [top, bottom).
  int left = 0, right = 0, top = 0, bottom = 0;
  // Drawing it clipped to a stripe gives the same pixels as drawing it whole.
  bool clipSafe = true;
  // Its positions are too far out to be moved by whole rows exactly.
  bool farOut = false;
  // The rectangles it surely paints opaque (whatever was below comes out the same), in coverRects_.
  int firstCover = 0, coverCount = 0;
};

struct StripedSoftwareRenderer::Stripe {
  // The rows it owns, [firstRow, endRow), and the rows of batches it draws alone, [top, bottom): the
  // first and last stripes also take what lies beyond the picture.
  int firstRow = 0, endRow = 0;
  int top = 0, bottom = 0;
  // How long it took to draw its rows the last time.
  double seconds = 0;
  SDL_Surface* view = nullptr;
  SDL_Renderer* renderer = nullptr;
  // A target of the picture's width for the batches that must be drawn unclipped, and its rows.
  SDL_Texture* scratch = nullptr;
  int scratchRows = 0;
  // What the stripe does with each recorded command this frame: skip it (nothing of it shows in the
  // stripe), or draw it (a clear: fill rows [from, to)).
  struct Step {
    bool skip = false;
    int from = 0, to = 0;
  };
  std::vector<Step> plan;
  // While planning: the opaque rectangles drawn after the command being looked at, in the stripe's rows.
  std::vector<SDL_Rect> covers;
  // A batch's vertices moved up into the scratch target's rows.
  std::vector<Vertex> moved;
};

std::unique_ptr<StripedSoftwareRenderer> StripedSoftwareRenderer::Create(int width, int height, int stripes) {
  SDL_Surface* picture = sdl_draw::CreatePicture(width, height);
  if (!picture) return nullptr;
  std::unique_ptr<StripedSoftwareRenderer> renderer(
      new StripedSoftwareRenderer(picture, std::clamp(stripes, 1, picture->h)));
  if (renderer->stripes_.empty()) return nullptr;
  return renderer;
}

StripedSoftwareRenderer::StripedSoftwareRenderer(SDL_Surface* picture, int stripes) : picture_(picture) {
  // The picture's and the textures' format, and the one SDL's scaled blits go through.
  for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGBA32), Uint32(SDL_PIXELFORMAT_ARGB8888)})
    if (SDL_PixelFormat* held = SDL_AllocFormat(format)) heldFormats_.push_back(held);
  if (!MakeStripes(stripes)) {
    for (Stripe& stripe : stripes_) {
      if (stripe.renderer) SDL_DestroyRenderer(stripe.renderer);
      if (stripe.view) SDL_FreeSurface(stripe.view);
    }
    stripes_.clear();
    return;
  }
  // Room for a busy frame from the start: a frame's draws vary a little from one to the next, and
  // drawing should allocate nothing once it has begun.
  commands_.reserve(kReservedCommands);
  vertices_.reserve(8 * kReservedCommands);
  indices_.reserve(12 * kReservedCommands);
  coverRects_.reserve(kReservedCommands);
  for (Stripe& stripe : stripes_) {
    stripe.plan.reserve(kReservedCommands);
    stripe.moved.reserve(kReservedCommands);
  }
  // The rows are shared out in bands of a few rows, at first evenly.
  const int height = picture_->h;
  bandRows_ = std::clamp(height / (4 * stripes), 1, 8);
  bandCost_.assign(size_t((height + bandRows_ - 1) / bandRows_), 1.0);
  PlaceStripes();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(stripes_[0].renderer, &info) == 0 && info.name) name_ = info.name;
  for (int k = 1; k < stripes; ++k) workers_.emplace_back([this, k] { WorkerLoop(k); });
}

bool StripedSoftwareRenderer::MakeStripes(int stripes) {
  stripes_.resize(size_t(stripes));
  for (Stripe& stripe : stripes_) {
    stripe.view = SDL_CreateRGBSurfaceWithFormatFrom(picture_->pixels, picture_->w, picture_->h, 32,
                                                     picture_->pitch, SDL_PIXELFORMAT_RGBA32);
    stripe.renderer = stripe.view ? SDL_CreateSoftwareRenderer(stripe.view) : nullptr;
    if (!stripe.renderer) {
      Log::Error("Creating a software renderer stripe failed: {0}", SDL_GetError());
      return false;
    }
    SDL_SetRenderDrawBlendMode(stripe.renderer, SDL_BLENDMODE_BLEND);
    stripe.covers.reserve(kCoversPerStripe);
  }
  return true;
}

StripedSoftwareRenderer::~StripedSoftwareRenderer() {
  if (!stripes_.empty()) {
    Flush();
    DestroyAllTextures();
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  for (Stripe& stripe : stripes_) {
    if (stripe.scratch) SDL_DestroyTexture(stripe.scratch);
    if (stripe.renderer) SDL_DestroyRenderer(stripe.renderer);
    if (stripe.view) SDL_FreeSurface(stripe.view);
  }
  SDL_FreeSurface(picture_);
  for (SDL_PixelFormat* format : heldFormats_) SDL_FreeFormat(format);
}

glm::ivec2 StripedSoftwareRenderer::OutputSize() const { return {picture_->w, picture_->h}; }

void StripedSoftwareRenderer::Clear(glm::vec4 color) {
  Command command;
  command.clear = true;
  command.color = {sdl_draw::ToByte(color.r), sdl_draw::ToByte(color.g), sdl_draw::ToByte(color.b),
                   sdl_draw::ToByte(color.a)};
  commands_.push_back(command);
}

std::vector<uint8_t> StripedSoftwareRenderer::ReadPixels() {
  Flush();
  const size_t rowBytes = size_t(picture_->w) * 4;
  std::vector<uint8_t> pixels(rowBytes * size_t(picture_->h));
  const auto* source = static_cast<const uint8_t*>(picture_->pixels);
  for (int y = 0; y < picture_->h; ++y)
    std::memcpy(pixels.data() + rowBytes * size_t(y), source + size_t(picture_->pitch) * size_t(y), rowBytes);
  return pixels;
}

void StripedSoftwareRenderer::Flush() {
  if (commands_.empty()) return;
  MakeScratchTargets();
  {
    std::lock_guard lock(mutex_);
    ++generation_;
    running_ = int(workers_.size());
  }
  wake_.notify_all();
  DrawStripe(stripes_[0]);
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
  }
  Rebalance();
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  coverRects_.clear();
}

Renderer::TextureHandle StripedSoftwareRenderer::CreateTexture(const TextureSource& source) {
  auto* texture = new StripeTextures;
  texture->source = &source;
  texture->perStripe.assign(stripes_.size(), nullptr);
  const int rows = std::max(1, source.TextureHeight());
  texture->width = float(std::max(1, source.TextureWidth()));
  texture->height = float(rows);
  if (!source.SmoothSampling())
    while ((rows >> texture->rowScale) % 2 == 0 && (rows >> texture->rowScale) / 2 >= kFewestCopiedRows)
      ++texture->rowScale;
  return texture;
}

void StripedSoftwareRenderer::UpdateTexture(TextureHandle handle, const TextureSource& source) {
  Flush();
  auto* texture = static_cast<StripeTextures*>(handle);
  texture->source = &source;
  for (SDL_Texture* copy : texture->perStripe)
    if (copy) sdl_draw::UpdateTexture(copy, source);
}

void StripedSoftwareRenderer::DestroyTexture(TextureHandle handle) {
  Flush();
  auto* texture = static_cast<StripeTextures*>(handle);
  for (SDL_Texture* copy : texture->perStripe)
    if (copy) SDL_DestroyTexture(copy);
  delete texture;
}

void StripedSoftwareRenderer::DrawGeometry(TextureHandle handle, std::span<const Vertex> vertices,
                                           std::span<const int> indices) {
  if (handle && AnyTextureCoordinateOutOfRange(vertices)) return;  // SDL would draw none of it
  if (handle) ReachRows(*static_cast<StripeTextures*>(handle), vertices);  // may flush
  Command command;
  command.texture = static_cast<StripeTextures*>(handle);
  command.firstVertex = int(vertices_.size());
  command.firstIndex = int(indices_.size());
  command.vertexCount = int(vertices.size());
  command.indexCount = int(indices.size());
  command.firstCover = int(coverRects_.size());
  glm::vec2 low = vertices[0].position, high = low;
  for (const Vertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  if (std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y)) {
    command.left = int(std::floor(std::clamp(low.x, -kFar, kFar))) - kMargin;
    command.right = int(std::ceil(std::clamp(high.x, -kFar, kFar))) + kMargin + 1;
    command.top = int(std::floor(std::clamp(low.y, -kFar, kFar))) - kMargin;
    command.bottom = int(std::ceil(std::clamp(high.y, -kFar, kFar))) + kMargin + 1;
    command.farOut = std::max(-low.y, high.y) >= kMovableRows;
    command.clipSafe = !command.texture || TexturedBatchIsClipSafe(vertices, indices, command.texture->width,
                                                                   command.texture->height);
  } else {
    command.left = command.top = INT_MIN;
    command.right = command.bottom = INT_MAX;
    command.farOut = true;
    command.clipSafe = false;
  }
  if (!command.texture) {
    for (size_t i = 0; i + 5 < indices.size(); i += 6) {
      const int* corners = indices.data() + i;
      if (std::any_of(corners, corners + 6, [&](int k) { return vertices[size_t(k)].color.a != 255; })) continue;
      const SDL_Rect inner = InnerRectangle(vertices, corners);
      if (int64_t(inner.w) * int64_t(inner.h) >= kSmallestCover) coverRects_.push_back(inner);
    }
    command.coverCount = int(coverRects_.size()) - command.firstCover;
  }
  if (command.texture && !MakeCopies(command)) return;
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  if (command.texture && command.texture->rowScale > 0)
    for (auto kept = vertices_.end() - command.vertexCount; kept != vertices_.end(); ++kept)
      kept->uv.y = std::ldexp(kept->uv.y, command.texture->rowScale);
  commands_.push_back(command);
}

// Lowers the texture's row scale until its copies reach every row the batch samples; the copies made
// so far are dropped then, once what was recorded with them has been drawn.
void StripedSoftwareRenderer::ReachRows(StripeTextures& texture, std::span<const Vertex> vertices) {
  float lowest = 0;
  for (const Vertex& vertex : vertices) lowest = std::max(lowest, vertex.uv.y);
  int scale = texture.rowScale;
  while (scale > 0 && std::ldexp(lowest, scale) > 1.0f) --scale;
  if (scale == texture.rowScale) return;
  Flush();
  for (SDL_Texture*& copy : texture.perStripe) {
    if (copy) SDL_DestroyTexture(copy);
    copy = nullptr;
  }
  texture.rowScale = scale;
}

// Gives every stripe whose rows the batch reaches its copy of the batch's texture, made now while the
// texture's source is known to be alive and the stripes are idle.
bool StripedSoftwareRenderer::MakeCopies(const Command& command) {
  StripeTextures& texture = *command.texture;
  for (size_t k = 0; k < stripes_.size(); ++k) {
    const Stripe& stripe = stripes_[k];
    if (texture.perStripe[k] || std::max(command.top, stripe.firstRow) >= std::min(command.bottom, stripe.endRow))
      continue;
    texture.perStripe[k] =
        sdl_draw::CreateTexture(stripe.renderer, *texture.source, int(texture.height) >> texture.rowScale);
    if (!texture.perStripe[k]) return false;
  }
  return true;
}

// Each stripe's target for the batches it must draw unclipped, as tall as the tallest of them needs, made
// on this thread before the stripes draw.
void StripedSoftwareRenderer::MakeScratchTargets() {
  if (stripes_.size() == 1) return;
  const int height = picture_->h;
  for (Stripe& stripe : stripes_) {
    int rows = 0;
    for (const Command& command : commands_) {
      if (command.clear || command.clipSafe) continue;
      if (command.top >= stripe.top && command.bottom <= stripe.bottom) continue;  // drawn clipped
      if (std::max(command.top, stripe.firstRow) >= std::min(command.bottom, stripe.endRow)) continue;
      const int needed =
          command.farOut ? height : std::min(height, command.bottom) - std::max(0, command.top);
      rows = std::max(rows, needed);
    }
    if (rows <= stripe.scratchRows) continue;
    if (stripe.scratch) SDL_DestroyTexture(stripe.scratch);
    stripe.scratch = SDL_CreateTexture(stripe.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       picture_->w, rows);
    stripe.scratchRows = stripe.scratch ? rows : 0;
    if (!stripe.scratch) Log::Error("Creating a stripe's scratch target failed: {0}", SDL_GetError());
  }
}

void StripedSoftwareRenderer::WorkerLoop(int k) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) break;
      seen = generation_;
    }
    DrawStripe(stripes_[size_t(k)]);
    {
      std::lock_guard lock(mutex_);
      if (--running_ == 0) done_.notify_one();
    }
  }
  // SDL keeps per-thread state (its error text) that only its own threads free when they end.
  SDL_TLSCleanup();
}

// Sets each stripe's rows from the bands' costs: each gets about the same share of the cost, and at
// least one band.
void StripedSoftwareRenderer::PlaceStripes() {
  const int height = picture_->h, stripes = int(stripes_.size()), bands = int(bandCost_.size());
  double total = 0;
  for (double cost : bandCost_) total += cost;
  int band = 0;
  double before = 0;
  for (int k = 0; k < stripes; ++k) {
    Stripe& stripe = stripes_[size_t(k)];
    stripe.firstRow = k == 0 ? 0 : stripes_[size_t(k) - 1].endRow;
    int end = band + 1;
    before += bandCost_[size_t(band)];
    const double share = total * double(k + 1) / double(stripes);
    while (end < bands - (stripes - 1 - k) && before + bandCost_[size_t(end)] * 0.5 < share)
      before += bandCost_[size_t(end++)];
    band = end;
    stripe.endRow = k == stripes - 1 ? height : std::min(height, end * bandRows_);
    stripe.top = k == 0 ? INT_MIN : stripe.firstRow;
    stripe.bottom = k == stripes - 1 ? INT_MAX : stripe.endRow;
    const SDL_Rect rows{0, stripe.firstRow, picture_->w, stripe.endRow - stripe.firstRow};
    SDL_RenderSetClipRect(stripe.renderer, &rows);
  }
}

// Spreads each stripe's drawing time over its bands (weighing in what they cost before) and places
// the stripes for the next frame. Where the stripes fall never changes a pixel, only the time.
void StripedSoftwareRenderer::Rebalance() {
  if (stripes_.size() == 1) return;
  for (const Stripe& stripe : stripes_) {
    const int firstBand = stripe.firstRow / bandRows_;
    const int endBand = (stripe.endRow + bandRows_ - 1) / bandRows_;
    const double perBand = std::max(stripe.seconds, 1e-7) / double(std::max(1, endBand - firstBand));
    for (int band = firstBand; band < endBand; ++band)
      bandCost_[size_t(band)] = 0.5 * bandCost_[size_t(band)] + 0.5 * perBand;
  }
  PlaceStripes();
}

// Decides, from the last command back, what of each command shows in the stripe: a batch inside a
// rectangle that a later command paints opaque is hidden, and so is everything before a clear.
void StripedSoftwareRenderer::PlanStripe(Stripe& stripe) {
  stripe.plan.resize(commands_.size());
  stripe.covers.clear();
  const int width = picture_->w;
  auto addCover = [&](SDL_Rect cover) {
    const int top = std::max(cover.y, stripe.firstRow), bottom = std::min(cover.y + cover.h, stripe.endRow);
    if (top >= bottom) return;
    cover.y = top;
    cover.h = bottom - top;
    auto area = [](const SDL_Rect& r) { return int64_t(r.w) * int64_t(r.h); };
    if (stripe.covers.size() < kCoversPerStripe) {
      stripe.covers.push_back(cover);
      return;
    }
    auto smallest = std::min_element(stripe.covers.begin(), stripe.covers.end(),
                                     [&](const SDL_Rect& a, const SDL_Rect& b) { return area(a) < area(b); });
    if (area(*smallest) < area(cover)) *smallest = cover;
  };
  for (size_t i = commands_.size(); i-- > 0;) {
    const Command& command = commands_[i];
    Stripe::Step& step = stripe.plan[i];
    step.skip = true;
    if (command.clear) {
      // The rows left to fill: those at either end that full-width rectangles drawn later paint are not.
      int from = stripe.firstRow, to = stripe.endRow;
      for (bool trimmed = true; trimmed && from < to;) {
        trimmed = false;
        for (const SDL_Rect& cover : stripe.covers) {
          if (cover.x > 0 || cover.x + cover.w < width) continue;
          if (cover.y <= from && cover.y + cover.h > from) from = cover.y + cover.h, trimmed = true;
          if (cover.y < to && cover.y + cover.h >= to) to = cover.y, trimmed = true;
        }
      }
      if (from < to) step = {false, from, to};
      stripe.covers.clear();
      addCover({0, stripe.firstRow, width, stripe.endRow - stripe.firstRow});
      continue;
    }
    const int top = std::max(command.top, stripe.firstRow), bottom = std::min(command.bottom, stripe.endRow);
    const int left = std::max(command.left, 0), right = std::min(command.right, width);
    if (top >= bottom || left >= right) continue;
    const bool hidden = std::any_of(stripe.covers.begin(), stripe.covers.end(), [&](const SDL_Rect& cover) {
      return Contains(cover, left, top, right, bottom);
    });
    if (hidden) continue;
    step.skip = false;
    for (int c = 0; c < command.coverCount; ++c) addCover(coverRects_[size_t(command.firstCover + c)]);
  }
}

void StripedSoftwareRenderer::DrawStripe(Stripe& stripe) {
  const auto start = std::chrono::steady_clock::now();
  PlanStripe(stripe);
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    const Stripe::Step& step = stripe.plan[i];
    if (step.skip) continue;
    if (command.clear) {
      SDL_RenderFlush(stripe.renderer);
      // The surface may still be clipped to the rows the stripe had before.
      SDL_SetClipRect(stripe.view, nullptr);
      SDL_Rect rows{0, step.from, picture_->w, step.to - step.from};
      const SDL_Color c = command.color;
      SDL_FillRect(stripe.view, &rows, SDL_MapRGBA(stripe.view->format, c.r, c.g, c.b, c.a));
      continue;
    }
    const bool inside = command.top >= stripe.top && command.bottom <= stripe.bottom;
    if (inside || command.clipSafe) {
      Draw(stripe, command, std::span(vertices_.data() + command.firstVertex, size_t(command.vertexCount)), true);
    } else {
      DrawUnclipped(stripe, command);
    }
  }
  SDL_RenderFlush(stripe.renderer);
  stripe.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void StripedSoftwareRenderer::Draw(Stripe& stripe, const Command& command, std::span<const Vertex> vertices,
                                   bool onPicture) {
  const std::span<const int> indices(indices_.data() + command.firstIndex, size_t(command.indexCount));
  if (!command.texture) {
    const SDL_Rect rows{0, stripe.firstRow, picture_->w, stripe.endRow - stripe.firstRow};
    DrawFlat(stripe.renderer, onPicture ? stripe.view : nullptr, rows, vertices, indices);
    return;
  }
  SDL_Texture* texture = command.texture->perStripe[size_t(&stripe - stripes_.data())];
  if (texture) sdl_draw::DrawGeometry(stripe.renderer, texture, vertices, indices);  // else not made (logged)
}

// Draws the whole batch into the scratch target over a copy of the stripe's rows it covers, and
// copies those rows back. The batch is moved up by whole rows so that its top, or the picture's bottom
// when it reaches beyond that, meets the same edge of the target.
void StripedSoftwareRenderer::DrawUnclipped(Stripe& stripe, const Command& command) {
  const int first = std::max(stripe.firstRow, command.top);
  const int end = std::min(stripe.endRow, command.bottom);
  if (first >= end || !stripe.scratch) return;  // nothing in the stripe, or not made (logged)
  const int height = picture_->h;
  int shift = 0;
  if (!command.farOut && command.top > 0) shift = command.bottom > height ? height - stripe.scratchRows : command.top;
  std::span<const Vertex> vertices(vertices_.data() + command.firstVertex, size_t(command.vertexCount));
  if (shift > 0) {
    stripe.moved.assign(vertices.begin(), vertices.end());
    for (Vertex& vertex : stripe.moved) vertex.position.y -= float(shift);
    vertices = stripe.moved;
  }
  const SDL_Rect rows{0, first - shift, picture_->w, end - first};
  auto* at = static_cast<uint8_t*>(picture_->pixels) + size_t(picture_->pitch) * size_t(first);
  SDL_SetRenderTarget(stripe.renderer, stripe.scratch);
  SDL_UpdateTexture(stripe.scratch, &rows, at, picture_->pitch);
  Draw(stripe, command, vertices, false);
  SDL_RenderReadPixels(stripe.renderer, &rows, SDL_PIXELFORMAT_RGBA32, at, picture_->pitch);
  SDL_SetRenderTarget(stripe.renderer, nullptr);
}

std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height) {
  return CreateSoftwareRenderer(width, height, DefaultSoftwareStripes());
}

std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height, int stripes) {
  std::unique_ptr<Renderer> renderer = StripedSoftwareRenderer::Create(width, height, stripes);
  if (!renderer && stripes > 1) renderer = StripedSoftwareRenderer::Create(width, height, 1);
  return renderer;
}

int DefaultSoftwareStripes() {
  const unsigned threads = std::thread::hardware_concurrency();
  return int(std::clamp(threads, 1u, 12u));
}

}  // namespace engine
