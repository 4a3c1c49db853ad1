/*
 * Brings the UI up to date, draws the frame into the output and shows it, through the presenter if
 * there is one. ReadOutput prepares and draws in the same order but reads the pixels back, and
 * doesn't count the frame. Without an output both do nothing.
 */
#include "engine/render/render_system.h"

#include "engine/platform/backends.h"
#include "engine/platform/window_presenter.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

void RenderSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Render || !output_) return;
  UiSystem::Current().PrepareFrame();
  FrameDrawer::DrawFrame(*output_);
  if (presenter_)
    presenter_->Present();
  else
    output_->Present();
  ++framesDrawn_;
}

void RenderSystem::OnShutdown() {
  presenter_ = nullptr;
  output_.reset();
  offscreen_.reset();
}

void RenderSystem::SetOutput(std::unique_ptr<Renderer> output, WindowPresenter* presenter) {
  output_ = std::move(output);
  // A presenter is kept only together with an output, so clearing the output drops it too.
  presenter_ = output_ ? presenter : nullptr;
}

std::unique_ptr<Renderer> RenderSystem::ReleaseOutput() {
  presenter_ = nullptr;
  // Moving leaves output_ null, so later render phases draw nothing.
  return std::move(output_);
}

std::vector<uint8_t> RenderSystem::ReadOutput(int& width, int& height) {
  width = height = 0;
  if (!output_) return {};
  UiSystem::Current().PrepareFrame();
  FrameDrawer::DrawFrame(*output_);
  if (presenter_) return presenter_->ReadWindow(width, height);
  glm::ivec2 size = output_->OutputSize();
  width = size.x;
  height = size.y;
  return output_->ReadPixels();
}

Renderer* RenderSystem::Offscreen(int width, int height) {
  // A new size replaces the renderer, so pointers from earlier calls are no longer valid.
  if (!offscreen_ || offscreen_->OutputSize() != glm::ivec2(width, height)) {
    const auto& create = InstalledBackends().createSoftwareRenderer;
    offscreen_ = create ? create(width, height) : nullptr;
  }
  return offscreen_.get();
}

}  // namespace engine
