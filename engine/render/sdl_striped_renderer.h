#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_PixelFormat;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

// The headless software renderer. It records a frame's clears and batches and, when the frame is
// flushed, draws them in horizontal stripes of rows, each by its own thread with its own SDL software
// renderer (one stripe is drawn on the calling thread). The pixels are exactly those of one SDL software
// renderer drawing every call as it comes, whatever the number of stripes.
class StripedSoftwareRenderer final : public Renderer {
 public:
  // A renderer of at most `stripes` stripes (at least one, at most one per row), or nullptr (logged).
  static std::unique_ptr<StripedSoftwareRenderer> Create(int width, int height, int stripes);
  ~StripedSoftwareRenderer() override;

  glm::ivec2 OutputSize() const override;
  std::string Name() const override { return name_; }
  bool IsSoftware() const override { return true; }
  void Clear(glm::vec4 color) override;
  std::vector<uint8_t> ReadPixels() override;
  void Present() override { Flush(); }
  void Flush() override;

 protected:
  TextureHandle CreateTexture(const TextureSource& source) override;
  void UpdateTexture(TextureHandle texture, const TextureSource& source) override;
  void DestroyTexture(TextureHandle texture) override;
  void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices,
                    std::span<const int> indices) override;

 private:
  struct StripeTextures;
  struct Command;
  struct Stripe;

  StripedSoftwareRenderer(SDL_Surface* picture, int stripes);
  bool MakeStripes(int stripes);
  void ReachRows(StripeTextures& texture, std::span<const Vertex> vertices);
  bool MakeCopies(const Command& command);
  void MakeScratchTargets();
  void PlaceStripes();
  void Rebalance();
  void WorkerLoop(int stripe);
  void DrawStripe(Stripe& stripe);
  void PlanStripe(Stripe& stripe);
  // Draws a batch into what the stripe's renderer targets: the picture, or else its scratch target.
  void Draw(Stripe& stripe, const Command& command, std::span<const Vertex> vertices, bool onPicture);
  void DrawUnclipped(Stripe& stripe, const Command& command);

  SDL_Surface* picture_;
  std::vector<Stripe> stripes_;
  std::string name_ = "software";
  // Pixel formats the stripes' blits use, held so that SDL's shared cache of formats never frees one on
  // a worker thread that another made.
  std::vector<SDL_PixelFormat*> heldFormats_;

  // The picture's rows in bands and what drawing each has cost of late, in seconds.
  int bandRows_ = 1;
  std::vector<double> bandCost_;

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  // The rectangles the recorded opaque batches surely paint (see Command).
  std::vector<SDL_Rect> coverRects_;

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  uint64_t generation_ = 0;
  int running_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
