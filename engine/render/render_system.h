#pragma once

#include <memory>

#include "engine/core/application.h"

namespace engine {

class Renderer;

// Draws each frame in the render phase into the output (the window's renderer), after the canvases
// and layouts are brought up to date. Without an output nothing is drawn, which is how tests and
// headless runs go unless they ask for a picture. It also keeps the off-screen renderer that
// screenshots and render textures use.
class RenderSystem final : public Subsystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  static RenderSystem& Current() { return Application::Current().System<RenderSystem>(); }

  void OnPhase(FramePhase phase) override;
  void OnShutdown() override;

  void SetOutput(std::unique_ptr<Renderer> output);
  Renderer* Output() const { return output_.get(); }
  // Takes the output away (the window does this before it closes).
  std::unique_ptr<Renderer> ReleaseOutput();

  // Draws the current frame into the output and reads it back, without showing it; empty without an
  // output.
  std::vector<uint8_t> ReadOutput(int& width, int& height);

  // A software renderer of this size, kept for the next request of the same size.
  Renderer* Offscreen(int width, int height);

  // Frames drawn into the output so far.
  int64_t FramesDrawn() const { return framesDrawn_; }

 private:
  std::unique_ptr<Renderer> output_;
  std::unique_ptr<Renderer> offscreen_;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
