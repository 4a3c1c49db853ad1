/*
 * Tests the window through its public functions, with a harness that steps the application frame
 * by frame. One test checks the refusal without a display, one the life of a window from opening
 * to closing, and one the fitting of the screen, by reading pixels back and queuing clicks.
 * Requests such as resize, click and close arrive as platform events, so a test has to step frames
 * before it looks at their effect.
 */
#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

bool DummyVideo() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "dummy";
}

// Keeps the screen positions of the clicks it gets.
class ClickLog : public Component, public IPointerClickHandler {
 public:
  std::vector<glm::vec2> clicks;
  void OnPointerClick(const PointerEventData& e) override { clicks.push_back(e.position); }
};

// Allows each colour channel to be off by 3, for rounding on the way through floats and the
// renderer, and ignores alpha.
bool Near(glm::u8vec4 pixel, glm::u8vec4 expected) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(pixel[c]) - int(expected[c])) > 3) return false;
  return true;
}

TEST(WindowTest, WithoutADisplayTheWindowRefusesWithAReason) {
  if (!DummyVideo()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  testing::Harness harness;
  std::string error;
  // Default options have requireDisplay on, which is what makes the dummy driver a reason to
  // refuse.
  EXPECT_FALSE(platform::OpenWindow(harness.App(), platform::WindowOptions{}, error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_FALSE(platform::HasWindow(harness.App()));
  harness.Step();  // the application goes on without a window
}

TEST(WindowTest, AWindowDrawsEveryFrameFollowsItsSizeAndQuitsWhenClosed) {
  testing::Harness harness;
  platform::WindowOptions options;
  // Lets the test run on the dummy driver too, where no display exists.
  options.requireDisplay = false;
  options.hidden = true;
  // The same 9:16 shape as the default reference of 1080 x 1920, so the screen fills the window
  // without bars and both sizes are equal.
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
  platform::RequestClose(harness.App());
  harness.Step();
  EXPECT_TRUE(harness.App().QuitRequested());
  platform::CloseWindow(harness.App());
  EXPECT_FALSE(platform::HasWindow(harness.App()));
  harness.Step();
  // Three frames from StepFrames and one from the step that handled the close request; the step
  // after CloseWindow adds none.
  EXPECT_EQ(RenderSystem::Current().FramesDrawn(), 4);
  EXPECT_TRUE(Screenshot::CaptureWindow().Empty());
}

// A window of another shape than the game's shows the screen fitted into it, black bars beside it, and
// a click the platform reports lands on what the window shows there; resized, the window fits the
// screen again.
TEST(WindowTest, AWindowOfAnyShapeShowsTheScreenFittedWithBlackBars) {
  testing::Harness harness;
  platform::WindowOptions options;
  options.requireDisplay = false;
  options.hidden = true;
  options.referenceSize = {180, 320};
  options.size = glm::ivec2(480, 320);
  std::string error;
  ASSERT_TRUE(platform::OpenWindow(harness.App(), options, error)) << error;
  const glm::u8vec4 sky{51, 102, 204, 255}, gold{230, 190, 40, 255};
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetBackgroundColor(glm::vec4(glm::vec3(sky) / 255.0f, 1.0f));
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  // A button over the screen's left half, bottom to top.
  GameObject* canvas = GameObject::CreateUi("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* button = GameObject::CreateUi("Button", canvas);
  // With a size delta of zero the button follows its anchors exactly, so it covers half the screen
  // at any size.
  button->GetRectTransform()->SetAnchors({0, 0}, {0.5f, 1});
  button->GetRectTransform()->SetSizeDelta({0, 0});
  button->AddComponent<Image>()->SetColor(glm::vec4(glm::vec3(gold) / 255.0f, 1.0f));
  auto* log = button->AddComponent<ClickLog>();

  struct Case {
    glm::ivec2 window;
    Rect screen;
  };
  // In 480 x 320 the height limits the scale to 1, so 300 pixels are left over and x is 150. In
  // 300 x 700 the width limits it to 5/3: the height is 533 and y is half of the remaining 167,
  // cut to 83.
  for (const Case& c : {Case{{480, 320}, {150, 0, 180, 320}}, Case{{300, 700}, {0, 83, 300, 533}}}) {
    SCOPED_TRACE(::testing::Message() << c.window.x << " x " << c.window.y);
    platform::ResizeWindow(harness.App(), c.window);
    // The size changes only once the platform's event has been pumped, so the test waits for it
    // within a limit.
    ASSERT_TRUE(harness.RunUntil([&] { return Screen::WindowSize() == c.window; }, 600));
    harness.StepFrames(2);
    EXPECT_EQ(Screen::WindowRect(), c.screen);
    EXPECT_EQ(Screen::Size(), glm::ivec2(c.screen.Size()));

    Screenshot shot = Screenshot::CaptureWindow();
    ASSERT_EQ(glm::ivec2(shot.Width(), shot.Height()), c.window);
    const glm::vec2 at = c.screen.Min(), size = c.screen.Size();
    auto pixel = [&](glm::vec2 p) { return shot.Pixel(int(p.x), int(p.y)); };
    // In the first case this is pixel (195, 160), inside the button; the next check is at (285,
    // 160), beside it.
    EXPECT_TRUE(Near(pixel(at + size * glm::vec2(0.25f, 0.5f)), gold));
    EXPECT_TRUE(Near(pixel(at + size * glm::vec2(0.75f, 0.5f)), sky));
    EXPECT_TRUE(Near(pixel(at + glm::vec2(size.x - 1, size.y - 1)), sky));
    // The bars on both sides of the screen (across it), from the window's edge to the pixel next to it.
    const glm::vec2 window(c.window), across = c.screen.x > 0 ? glm::vec2(1, 0) : glm::vec2(0, 1);
    // One axis runs through the bars, the other beside them. In the first case along is (0, 80),
    // so each probe has y 80 and only x varies.
    const glm::vec2 along = (glm::vec2(1) - across) * size * 0.25f;
    // The first case probes x at 0, 149, 330 and 479: both ends of each bar, right up to the
    // screen's edges.
    for (glm::vec2 bar : {glm::vec2(0), at - glm::vec2(1), at + size, window - glm::vec2(1)})
      EXPECT_TRUE(Near(pixel(bar * across + along), {0, 0, 0, 255})) << bar.x << ", " << bar.y;

    // Where the window shows the button, a click reaches it; on the screen beside it or on a bar, not.
    log->clicks.clear();
    const glm::vec2 onButton = at + size * glm::vec2(0.25f, 0.4f);
    // The middles of the two bars, at x 75 and 405 in the first case.
    const glm::vec2 barMiddles[] = {at * 0.5f * across + along, (at + size + window) * 0.5f * across + along};
    for (glm::vec2 point : {onButton, at + size * glm::vec2(0.75f, 0.4f), barMiddles[0], barMiddles[1]}) {
      platform::QueueClick(harness.App(), point);
      harness.StepFrames(2);
    }
    // Four points were clicked and only the one on the button may count.
    ASSERT_EQ(log->clicks.size(), 1u);
    // The queued click is rounded to whole window points, hence the tolerance of one.
    EXPECT_NEAR(log->clicks[0].x, Screen::WindowToScreen(onButton).x, 1.0f);
    EXPECT_NEAR(log->clicks[0].y, Screen::WindowToScreen(onButton).y, 1.0f);
  }
  platform::CloseWindow(harness.App());
}

}  // namespace
}  // namespace engine
