// The headless software renderer drawn by several threads at once.
//
// A frame's draws are recorded (copied into buffers kept from frame to frame) and run when the frame is
// flushed: each of N stripes, a band of whole rows, is drawn by its own thread with its own SDL software
// renderer. Every stripe renderer draws into its own surface header over the one shared picture, clipped
// to its rows, and has its own copies of the textures (SDL caches blit state on a source surface, so one
// surface must never be blitted from two threads).
//
// The pixels must be exactly those of one SDL software renderer drawing the whole frame. Clipping to the
// stripe changes nothing for a batch that lies inside the stripe, nor for fills, triangles and unscaled
// copies crossing it (they clip pixel for pixel). A scaled copy does change when clipped: SDL turns an
// axis-aligned textured quad into a scaled blit, and a clipped scaled blit picks its source pixels anew.
// Such a batch crossing a stripe edge is drawn by that stripe unclipped into a full-size scratch target
// holding a copy of the stripe's rows, and only those rows are copied back.
//
// Where the stripes fall changes no pixel, only the time: after each frame they move so that each takes
// about the same drawing time (a flat fill costs SDL far more per pixel than a copy). A textured batch
// is dropped, as SDL drops it, when any of its vertices has a texture coordinate outside 0 … 1.

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_source.h"

namespace engine {
namespace {

// Rows a batch may write beyond its vertices' extent (SDL truncates positions toward zero).
constexpr int kRowMargin = 2;

// A texture as each stripe's renderer holds it.
struct StripeTextures {
  std::vector<SDL_Texture*> perStripe;
  float width = 1;
  float height = 1;
};

struct Command {
  bool clear = false;
  SDL_Color color{};
  StripeTextures* texture = nullptr;
  int firstVertex = 0, vertexCount = 0;
  int firstIndex = 0, indexCount = 0;
  // The rows the batch can touch, [top, bottom).
  int top = 0, bottom = 0;
  // Drawing it clipped to a stripe gives the same pixels as drawing it whole.
  bool clipSafe = true;
};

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
bool TexturedBatchIsClipSafe(std::span<const Vertex> vertices, std::span<const int> indices,
                             const StripeTextures& texture) {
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
    if (axisAlignedEdge && !IsUnscaledCopy(corner, texture.width, texture.height)) return false;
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

class StripedSoftwareRenderer final : public Renderer {
 public:
  StripedSoftwareRenderer(SDL_Surface* picture, int stripes) : picture_(picture) {
    const int height = picture_->h;
    stripes_.resize(size_t(stripes));
    for (int k = 0; k < stripes; ++k) {
      Stripe& stripe = stripes_[size_t(k)];
      stripe.view = SDL_CreateRGBSurfaceWithFormatFrom(picture_->pixels, picture_->w, picture_->h, 32,
                                                       picture_->pitch, SDL_PIXELFORMAT_RGBA32);
      stripe.renderer = stripe.view ? SDL_CreateSoftwareRenderer(stripe.view) : nullptr;
      if (!stripe.renderer) {
        Log::Error("Creating a software renderer stripe failed: {0}", SDL_GetError());
        failed_ = true;
        return;
      }
      SDL_SetRenderDrawBlendMode(stripe.renderer, SDL_BLENDMODE_BLEND);
    }
    // The rows are shared out in bands of a few rows, at first evenly.
    bandRows_ = std::clamp(height / (4 * stripes), 1, 8);
    bandCost_.assign(size_t((height + bandRows_ - 1) / bandRows_), 1.0);
    PlaceStripes();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(stripes_[0].renderer, &info) == 0 && info.name) name_ = info.name;
    for (int k = 1; k < stripes; ++k) workers_.emplace_back([this, k] { WorkerLoop(k); });
  }

  ~StripedSoftwareRenderer() override {
    Flush();
    DestroyAllTextures();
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
  }

  bool Failed() const { return failed_; }

  glm::ivec2 OutputSize() const override { return {picture_->w, picture_->h}; }
  std::string Name() const override { return name_; }
  bool IsSoftware() const override { return true; }

  void Clear(glm::vec4 color) override {
    Command command;
    command.clear = true;
    command.color = {sdl_draw::ToByte(color.r), sdl_draw::ToByte(color.g), sdl_draw::ToByte(color.b),
                     sdl_draw::ToByte(color.a)};
    commands_.push_back(command);
  }

  std::vector<uint8_t> ReadPixels() override {
    Flush();
    const size_t rowBytes = size_t(picture_->w) * 4;
    std::vector<uint8_t> pixels(rowBytes * size_t(picture_->h));
    const auto* source = static_cast<const uint8_t*>(picture_->pixels);
    for (int y = 0; y < picture_->h; ++y)
      std::memcpy(pixels.data() + rowBytes * size_t(y), source + size_t(picture_->pitch) * size_t(y), rowBytes);
    return pixels;
  }

  void Present() override { Flush(); }

  void Flush() override {
    if (commands_.empty()) return;
    if (needsScratch_) MakeScratchTargets();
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
    needsScratch_ = false;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
  }

 protected:
  TextureHandle CreateTexture(const TextureSource& source) override {
    auto* texture = new StripeTextures;
    texture->width = float(std::max(1, source.TextureWidth()));
    texture->height = float(std::max(1, source.TextureHeight()));
    for (Stripe& stripe : stripes_) {
      SDL_Texture* copy = sdl_draw::CreateTexture(stripe.renderer, source);
      if (!copy) {
        DestroyTexture(texture);
        return nullptr;
      }
      texture->perStripe.push_back(copy);
    }
    return texture;
  }

  void UpdateTexture(TextureHandle handle, const TextureSource& source) override {
    Flush();
    for (SDL_Texture* copy : static_cast<StripeTextures*>(handle)->perStripe) sdl_draw::UpdateTexture(copy, source);
  }

  void DestroyTexture(TextureHandle handle) override {
    Flush();
    auto* texture = static_cast<StripeTextures*>(handle);
    for (SDL_Texture* copy : texture->perStripe) SDL_DestroyTexture(copy);
    delete texture;
  }

  // Keeps the batch (the renderer hands over only the vertices its triangles use).
  void DrawGeometry(TextureHandle handle, std::span<const Vertex> vertices,
                    std::span<const int> indices) override {
    if (handle && AnyTextureCoordinateOutOfRange(vertices)) return;  // SDL would draw none of it
    Command command;
    command.texture = static_cast<StripeTextures*>(handle);
    command.firstVertex = int(vertices_.size());
    command.firstIndex = int(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    command.vertexCount = int(vertices.size());
    command.indexCount = int(indices.size());
    const std::span<const Vertex> kept(vertices_.data() + command.firstVertex, size_t(command.vertexCount));
    float top = kept[0].position.y, bottom = top;
    for (const Vertex& vertex : kept) {
      top = std::min(top, vertex.position.y);
      bottom = std::max(bottom, vertex.position.y);
    }
    if (std::isfinite(top) && std::isfinite(bottom)) {
      constexpr float kFar = 1e7f;
      command.top = int(std::floor(std::clamp(top, -kFar, kFar))) - kRowMargin;
      command.bottom = int(std::ceil(std::clamp(bottom, -kFar, kFar))) + kRowMargin + 1;
      command.clipSafe =
          !command.texture ||
          TexturedBatchIsClipSafe(kept, std::span(indices_.data() + command.firstIndex, indices.size()),
                                  *command.texture);
    } else {
      command.top = INT_MIN;
      command.bottom = INT_MAX;
      command.clipSafe = false;
    }
    needsScratch_ = needsScratch_ || !command.clipSafe;
    commands_.push_back(command);
  }

 private:
  // Each stripe's target for the batches it must draw unclipped, made on this thread before the first
  // frame that has such a batch.
  void MakeScratchTargets() {
    for (Stripe& stripe : stripes_) {
      if (stripe.scratch) continue;
      stripe.scratch = SDL_CreateTexture(stripe.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                         picture_->w, picture_->h);
      if (!stripe.scratch) Log::Error("Creating a stripe's scratch target failed: {0}", SDL_GetError());
    }
  }

  struct Stripe {
    // The rows it owns, [firstRow, endRow), and the rows of batches it draws alone, [top, bottom): the
    // first and last stripes also take what lies beyond the picture.
    int firstRow = 0, endRow = 0;
    int top = 0, bottom = 0;
    // How long it took to draw its rows the last time.
    double seconds = 0;
    SDL_Surface* view = nullptr;
    SDL_Renderer* renderer = nullptr;
    // A target of the picture's size for the batches that must be drawn unclipped.
    SDL_Texture* scratch = nullptr;
  };

  void WorkerLoop(int k) {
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
  void PlaceStripes() {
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
  void Rebalance() {
    for (const Stripe& stripe : stripes_) {
      const int firstBand = stripe.firstRow / bandRows_;
      const int endBand = (stripe.endRow + bandRows_ - 1) / bandRows_;
      const double perBand = std::max(stripe.seconds, 1e-7) / double(std::max(1, endBand - firstBand));
      for (int band = firstBand; band < endBand; ++band)
        bandCost_[size_t(band)] = 0.5 * bandCost_[size_t(band)] + 0.5 * perBand;
    }
    PlaceStripes();
  }

  void DrawStripe(Stripe& stripe) {
    const auto start = std::chrono::steady_clock::now();
    const size_t k = size_t(&stripe - stripes_.data());
    for (const Command& command : commands_) {
      if (command.clear) {
        SDL_RenderFlush(stripe.renderer);
        // The surface may still be clipped to the rows the stripe had before.
        SDL_SetClipRect(stripe.view, nullptr);
        SDL_Rect rows{0, stripe.firstRow, picture_->w, stripe.endRow - stripe.firstRow};
        const SDL_Color c = command.color;
        SDL_FillRect(stripe.view, &rows, SDL_MapRGBA(stripe.view->format, c.r, c.g, c.b, c.a));
        continue;
      }
      if (command.bottom <= stripe.top || command.top >= stripe.bottom) continue;
      SDL_Texture* texture = command.texture ? command.texture->perStripe[k] : nullptr;
      const bool inside = command.top >= stripe.top && command.bottom <= stripe.bottom;
      if (inside || command.clipSafe) {
        Draw(stripe.renderer, texture, command);
      } else {
        DrawUnclipped(stripe, texture, command);
      }
    }
    SDL_RenderFlush(stripe.renderer);
    stripe.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void Draw(SDL_Renderer* renderer, SDL_Texture* texture, const Command& command) const {
    sdl_draw::DrawGeometry(renderer, texture,
                           std::span(vertices_.data() + command.firstVertex, size_t(command.vertexCount)),
                           std::span(indices_.data() + command.firstIndex, size_t(command.indexCount)));
  }

  // Draws the whole batch into the scratch target over a copy of the stripe's rows it covers, and
  // copies those rows back.
  void DrawUnclipped(Stripe& stripe, SDL_Texture* texture, const Command& command) {
    const int first = std::max(stripe.firstRow, command.top);
    const int end = std::min(stripe.endRow, command.bottom);
    if (first >= end) return;
    if (!stripe.scratch) return;  // not made (logged)
    const SDL_Rect rows{0, first, picture_->w, end - first};
    auto* at = static_cast<uint8_t*>(picture_->pixels) + size_t(picture_->pitch) * size_t(first);
    SDL_SetRenderTarget(stripe.renderer, stripe.scratch);
    SDL_UpdateTexture(stripe.scratch, &rows, at, picture_->pitch);
    Draw(stripe.renderer, texture, command);
    SDL_RenderReadPixels(stripe.renderer, &rows, SDL_PIXELFORMAT_RGBA32, at, picture_->pitch);
    SDL_SetRenderTarget(stripe.renderer, nullptr);
  }

  SDL_Surface* picture_;
  std::vector<Stripe> stripes_;
  std::string name_ = "software";
  bool failed_ = false;

  // The picture's rows in bands and what drawing each has cost of late, in seconds.
  int bandRows_ = 1;
  std::vector<double> bandCost_;

  std::vector<Command> commands_;
  // A recorded batch must be drawn unclipped.
  bool needsScratch_ = false;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;
  int running_ = 0;
  bool stopping_ = false;
};

}  // namespace

std::unique_ptr<Renderer> CreateStripedRenderer(int width, int height, int stripes) {
  SDL_Surface* picture = sdl_draw::CreatePicture(width, height);
  if (!picture) return nullptr;
  auto renderer = std::make_unique<StripedSoftwareRenderer>(picture, std::min(stripes, picture->h));
  if (renderer->Failed()) return nullptr;
  return renderer;
}

int DefaultSoftwareStripes() {
  const unsigned threads = std::thread::hardware_concurrency();
  return int(std::clamp(threads, 1u, 12u));
}

}  // namespace engine
