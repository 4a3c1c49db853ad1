#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "tests/e2e/render_test_scene.h"

namespace {

// Opens a real window (skipped without a display, as under SDL_VIDEODRIVER=dummy), draws the render
// test scene through the window's own renderer, and compares that picture with the software one.
// Both pictures are kept in the system's temporary folder for a look: run it under xvfb-run.
TEST(WindowScreenshotTest, TheWindowShowsWhatTheHeadlessRendererDraws) {
  engine::testing::Harness harness;
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  std::printf("window: %s renderer on %s video\n", engine::platform::RendererName(harness.App()).c_str(),
              engine::platform::VideoDriverName(harness.App()).c_str());

  render_test_scene::Build();
  harness.StepFrames(3);
  engine::Screenshot window = engine::Screenshot::CaptureWindow();
  engine::Screenshot headless = engine::Screenshot::Capture();
  ASSERT_FALSE(window.Empty());
  ASSERT_EQ(window.Width(), headless.Width());
  ASSERT_EQ(window.Height(), headless.Height());

  auto folder = std::filesystem::temp_directory_path() / "glimmerfold-window-screenshot";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(window.SavePng((folder / "window.png").string()));
  EXPECT_TRUE(headless.SavePng((folder / "headless.png").string()));

  // Edges may be sampled a little differently by a hardware renderer; the picture must be the same.
  const auto& a = window.Pixels();
  const auto& b = headless.Pixels();
  double total = 0;
  size_t far = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(int(a[i + c]) - int(b[i + c]));
      total += d;
      worst = std::max(worst, d);
    }
    if (worst > 24) ++far;
  }
  double meanDifference = total / double(a.size() / 4 * 3);
  double farShare = double(far) / double(a.size() / 4);
  std::printf("mean difference %.3f per channel, %.3f %% of pixels differ by more than 24; pictures in %s\n",
              meanDifference, farShare * 100.0, folder.string().c_str());
  EXPECT_LT(meanDifference, 1.5);
  EXPECT_LT(farShare, 0.01);

  engine::platform::RequestClose(harness.App());
  harness.Step();
  EXPECT_TRUE(harness.App().QuitRequested());
  engine::platform::CloseWindow(harness.App());
}

}  // namespace
