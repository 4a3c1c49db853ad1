/*
 * Opens SDL windows through the platform functions and checks refusal, drawing, sizing and
 * closing. The Harness supplies the application that each window belongs to and steps its frames.
 */
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

// With another driver a display may exist and the window would open, so the refusal test skips
// itself.
bool DummyVideo() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "dummy";
}

TEST(WindowTest, WithoutADisplayTheWindowRefusesWithAReason) {
  if (!DummyVideo()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  testing::Harness harness;
  std::string error;
  EXPECT_FALSE(platform::OpenWindow(harness.App(), platform::WindowOptions{}, error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_FALSE(platform::HasWindow(harness.App()));
  harness.Step();  // the application goes on without a window
}

TEST(WindowTest, AWindowDrawsEveryFrameFollowsItsSizeAndQuitsWhenClosed) {
  testing::Harness harness;
  platform::WindowOptions options;
  // Accepts the dummy driver too, so this test can run without a display.
  options.requireDisplay = false;
  options.hidden = true;
  options.size = glm::ivec2(270, 480);
  std::string error;
  ASSERT_TRUE(platform::OpenWindow(harness.App(), options, error)) << error;
  EXPECT_TRUE(platform::HasWindow(harness.App()));
  EXPECT_FALSE(platform::RendererName(harness.App()).empty());
  EXPECT_EQ(Screen::Size(), glm::ivec2(270, 480));
  harness.StepFrames(3);
  EXPECT_EQ(RenderSystem::Current().FramesDrawn(), 3);
  Screenshot shot = Screenshot::CaptureWindow();
  EXPECT_EQ(shot.Width(), 270);
  EXPECT_EQ(shot.Height(), 480);

  EXPECT_FALSE(harness.App().QuitRequested());
  // The request waits in SDL's queue until the next step polls it, so a frame must run before
  // QuitRequested() turns true.
  platform::RequestClose(harness.App());
  harness.Step();
  EXPECT_TRUE(harness.App().QuitRequested());
  platform::CloseWindow(harness.App());
  EXPECT_FALSE(platform::HasWindow(harness.App()));
  harness.Step();
  // Three frames plus the one that handled the close request make 4; the step after CloseWindow()
  // adds none.
  EXPECT_EQ(RenderSystem::Current().FramesDrawn(), 4);
  EXPECT_TRUE(Screenshot::CaptureWindow().Empty());
}

}  // namespace
}  // namespace engine
