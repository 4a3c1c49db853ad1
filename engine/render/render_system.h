#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/application.h"

namespace engine {

class Renderer;
class WindowPresenter;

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

  // The output draws the screen; it shows its frames itself, or through `presenter` (which must outlive
  // its use here) when it draws off-screen for a window.
  void SetOutput(std::unique_ptr<Renderer> output, WindowPresenter* presenter = nullptr);
  Renderer* Output() const { return output_.get(); }
  // Takes the output (and its presenter) away; the window does this before it closes.
  std::unique_ptr<Renderer> ReleaseOutput();

  // Draws the current frame into the output and reads back what the window would show, bars included,
  // without showing it; empty without an output.
  std::vector<uint8_t> ReadOutput(int& width, int& height);

  // A software renderer of this size, kept for the next request of the same size.
  Renderer* Offscreen(int width, int height);

  // Frames drawn into the output so far.
  int64_t FramesDrawn() const { return framesDrawn_; }

 private:
  std::unique_ptr<Renderer> output_;
  WindowPresenter* presenter_ = nullptr;
  std::unique_ptr<Renderer> offscreen_;
  int64_t framesDrawn_ = 0;
};

}  // namespace engine
