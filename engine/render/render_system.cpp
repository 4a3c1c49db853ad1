/*
 * Runs the draw sequence for the output renderer and lends out a cached off-screen one. The UI is
 * prepared before the frame is drawn, both in the render phase and in ReadOutput, which neither
 * presents nor counts its frame.
 */
#include "engine/render/render_system.h"

#include "engine/platform/backends.h"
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
  output_->Present();
  ++framesDrawn_;
}

void RenderSystem::OnShutdown() {
  output_.reset();
  offscreen_.reset();
}

void RenderSystem::SetOutput(std::unique_ptr<Renderer> output) {
  output_ = std::move(output);
}

std::unique_ptr<Renderer> RenderSystem::ReleaseOutput() {
  return std::move(output_);
}

std::vector<uint8_t> RenderSystem::ReadOutput(int& width, int& height) {
  width = height = 0;
  if (!output_) return {};
  UiSystem::Current().PrepareFrame();
  FrameDrawer::DrawFrame(*output_);
  glm::ivec2 size = output_->OutputSize();
  width = size.x;
  height = size.y;
  return output_->ReadPixels();
}

// The system keeps ownership: the pointer dies when another size is requested or on shutdown. Null
// when no factory is installed or it makes nothing, and the next call then tries again.
Renderer* RenderSystem::Offscreen(int width, int height) {
  if (!offscreen_ || offscreen_->OutputSize() != glm::ivec2(width, height)) {
    const auto& create = InstalledBackends().createSoftwareRenderer;
    offscreen_ = create ? create(width, height) : nullptr;
  }
  return offscreen_.get();
}

}  // namespace engine
