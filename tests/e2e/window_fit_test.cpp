#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/world/camera.h"
#include "engine/world/component_registry.h"
#include "engine/world/world_renderer.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/hand/player_controller.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/views/scoring_hand_view.h"
#include "game/rules/i_visuals.h"
#include "game/rules/player.h"
#include "game/shell/game_manager.h"
#include "game/testing/layout_probe.h"
#include "game/testing/play_driver.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/level_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using Stages::FightStage;
using testing::LayoutProbe;

// The portrait window the layout is made for; every other window must show the same layout, scaled.
constexpr glm::ivec2 kPortraitWindow{518, 922};
constexpr glm::ivec2 kGameShape{1080, 1920};

// What one screen shows, laid out: every graphic the canvases draw and every world renderer, keyed by
// its place in the scene (names from the root down, a count for repeats), as a screen rectangle.
using Layout = std::map<std::string, engine::Rect>;

std::string PlaceOf(const engine::GameObject& object) {
  std::string place = object.Name();
  for (const engine::GameObject* o = object.Parent(); o; o = o->Parent()) place = o->Name() + "/" + place;
  return place;
}

// Every world renderer under the object, as one screen rectangle.
engine::Rect WorldBounds(const engine::GameObject& object) {
  std::optional<engine::Rect> drawn = LayoutProbe::OfWorld(object);
  EXPECT_TRUE(drawn.has_value()) << PlaceOf(object) << " draws nothing";
  return drawn.value_or(engine::Rect{});
}

Layout LaidOut() {
  engine::Canvas::ForceUpdateCanvases();
  Layout layout;
  auto add = [&](const engine::GameObject& object, const char* kind, engine::Rect rect) {
    const std::string base = PlaceOf(object) + " " + kind;
    std::string key = base;
    for (int n = 2; layout.count(key); ++n) key = base + " #" + std::to_string(n);
    layout[key] = rect;
  };
  if (auto* canvases = engine::ComponentRegistry<engine::Canvas>::Find()) {
    for (engine::Canvas* canvas : canvases->Items()) {
      if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
      canvas->VisitGraphics([&](engine::Graphic& graphic, float alpha, bool) {
        if (alpha <= 0.0f || !graphic.GetGameObject().GetRectTransform()) return;
        add(graphic.GetGameObject(), "graphic", LayoutProbe::Of(*graphic.GetGameObject().GetRectTransform()));
      });
    }
  }
  if (auto* renderers = engine::ComponentRegistry<engine::WorldRenderer>::Find()) {
    for (engine::WorldRenderer* renderer : renderers->Items())
      if (renderer->IsActiveAndEnabled())
        if (std::optional<engine::Rect> drawn = LayoutProbe::OfWorld(*renderer))
          add(renderer->GetGameObject(), "world", *drawn);
  }
  return layout;
}

// Whether the rectangle lies inside the screen, within half a pixel, or is a backdrop that reaches past
// two opposite edges of it (the screen cuts it there, as every picture is cut at its edges).
bool InsideTheScreen(const engine::Rect& rect) {
  const glm::vec2 screen(engine::Screen::Size());
  const glm::vec2 lo = rect.Min() + 0.5f, hi = rect.Max() - 0.5f;
  if (lo.x >= 0.0f && lo.y >= 0.0f && hi.x <= screen.x && hi.y <= screen.y) return true;
  return (lo.x < 0.0f && hi.x > screen.x) || (lo.y < 0.0f && hi.y > screen.y);
}

// The largest difference between two layouts, each normalised to its screen (0 … 1 across), and where
// it is; `missing` names a key that only one of them has.
struct Difference {
  float largest = 0.0f;
  std::string where;
  std::string missing;
};

Difference Compare(const Layout& a, glm::vec2 screenA, const Layout& b, glm::vec2 screenB) {
  Difference d;
  for (const auto& [key, rect] : a) {
    auto it = b.find(key);
    if (it == b.end()) {
      d.missing = key;
      continue;
    }
    const glm::vec2 lo = glm::abs(rect.Min() / screenA - it->second.Min() / screenB);
    const glm::vec2 hi = glm::abs(rect.Max() / screenA - it->second.Max() / screenB);
    const float worst = std::max({lo.x, lo.y, hi.x, hi.y});
    if (worst > d.largest) {
      d.largest = worst;
      d.where = key;
    }
  }
  for (const auto& [key, rect] : b)
    if (!a.count(key)) d.missing = key;
  return d;
}

// How far apart (in parts of the screen) a layout may lie from the portrait one: each screen's shape
// differs from 9:16 by its rounding to whole pixels (some 0.0005 of the screen at these sizes).
constexpr float kSameLayout = 0.002f;

std::string SizeName(glm::ivec2 window) {
  return std::to_string(window.x) + "x" + std::to_string(window.y);
}

// The window's bars, in window pixels: at the sides (as tall as the window) or below and above the
// screen (as wide as it); a bar thinner than a pixel is none.
std::vector<engine::Rect> Bars() {
  const engine::Rect fitted = engine::Screen::WindowRect();
  const glm::vec2 window(engine::Screen::WindowSize());
  std::vector<engine::Rect> bars;
  if (fitted.x >= 1.0f) bars.push_back({0, 0, fitted.x, window.y});
  if (window.x - fitted.Max().x >= 1.0f)
    bars.push_back({fitted.Max().x, 0, window.x - fitted.Max().x, window.y});
  if (fitted.y >= 1.0f) bars.push_back({0, 0, window.x, fitted.y});
  if (window.y - fitted.Max().y >= 1.0f)
    bars.push_back({0, fitted.Max().y, window.x, window.y - fitted.Max().y});
  return bars;
}

// Whether a bar stands at a side of the screen (rather than below or above it).
bool AtTheSide(const engine::Rect& bar) {
  return bar.height == float(engine::Screen::WindowSize().y) &&
         bar.width < float(engine::Screen::WindowSize().x);
}

// A point of the menu's play button clear of its label.
glm::vec2 OnPlayButton(MenuController& menu) {
  const engine::Rect play = menu.playButton->GetScreenRect();
  return {play.x + play.width * 0.1f, play.Center().y};
}

// The colour the play button is drawn in, as bytes.
glm::u8vec4 PlayColour(MenuController& menu) {
  const glm::vec4 colour = menu.playButton->GetGameObject().GetComponent<engine::Image>()->Color();
  return glm::u8vec4(glm::round(colour * 255.0f));
}

// Whether the picture shows the colour at a point (pixels from its bottom-left), within `tolerance`
// per channel.
bool Shows(const engine::Screenshot& shot, glm::vec2 point, glm::u8vec4 colour, int tolerance) {
  const glm::u8vec4 pixel = shot.Pixel(int(point.x), int(point.y));
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(pixel[c]) - int(colour[c])) > tolerance) return false;
  return true;
}

// The real game from its menu, played by clicks at window points.
class PlayedByWindowPoints : public testing::LevelStartTest {
 protected:
  using Click = std::function<void(glm::vec2 windowPoint)>;

  // Clicks the play button where the window shows it and runs into the first fight until it takes a
  // play, then selects the picked hand by clicks where the window shows its runes; into `fight`.
  void PlayIntoAFightWithAHand(const Click& click) {
    click(engine::Screen::ScreenToWindow(OnPlayButton(*menu)));
    fight = WaitForFight();
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(harness.RunUntil([&] { return testing::PlayDriver::ReadyForPlay(*fight); }, 900));
    harness.RunFor(0.5);
    Player* player = fight->playerController->Player();
    const std::vector<RunePtr> picked = testing::PlayDriver::PickHand(*player);
    ASSERT_FALSE(picked.empty());
    for (const RunePtr& rune : picked) {
      glm::vec2 shown(engine::Camera::Main()->WorldToScreenPoint(rune->Visuals()->Transform().Position()));
      click(engine::Screen::ScreenToWindow(shown));
      harness.StepFrames(2);
    }
    ASSERT_EQ(player->SelectedRunes().Count(), int32_t(picked.size())) << "every click reached its rune";
    harness.RunFor(0.5);
  }

  void ExpectNoErrors() {
    EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
  }

  Stages::FightStage* fight = nullptr;
};

// The real game with its screen laid out as a window of the test's size would: the menu and a fight
// are checked by the same rules at each size, and every click goes to a window point.
class FittedLayout : public PlayedByWindowPoints, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  void SetUp() override {
    MenuStartTest::SetUp();
    engine::Screen::FitToWindow(GetParam(), kGameShape);
  }

  // What every screen must be at every size: the game's shape fitted into the window, with bars only
  // where the shapes differ; everything it shows inside that; and, at this same moment, the layout the
  // portrait window shows, only scaled.
  void ExpectWhole(const char* screen) {
    SCOPED_TRACE(screen);
    const glm::ivec2 window = GetParam();
    const engine::Rect fitted = engine::Screen::WindowRect();
    EXPECT_EQ(engine::Screen::WindowSize(), window);
    EXPECT_EQ(fitted, engine::Screen::Fit(window, kGameShape));
    EXPECT_TRUE(fitted.width == float(window.x) || fitted.height == float(window.y)) << fitted.ToString();
    EXPECT_NEAR(fitted.width / fitted.height, float(kGameShape.x) / float(kGameShape.y),
                1.0f / fitted.height);
    EXPECT_LE(std::abs(2.0f * fitted.x + fitted.width - float(window.x)), 1.0f) << "centred across";
    EXPECT_LE(std::abs(2.0f * fitted.y + fitted.height - float(window.y)), 1.0f) << "centred up and down";

    const Layout here = LaidOut();
    for (const auto& [key, rect] : here) EXPECT_TRUE(InsideTheScreen(rect)) << key << " " << rect.ToString();

    engine::Screen::FitToWindow(kPortraitWindow, kGameShape);
    const glm::vec2 portraitScreen(engine::Screen::Size());
    const Layout portrait = LaidOut();
    engine::Screen::FitToWindow(window, kGameShape);
    const Difference d = Compare(portrait, portraitScreen, here, glm::vec2(engine::Screen::Size()));
    EXPECT_EQ(d.missing, "") << "shown in one window only";
    EXPECT_LE(d.largest, kSameLayout) << d.where;
  }

  // The middle of each of the window's bars, level with `screenPoint` (or straight below or above it), as
  // window points.
  static std::vector<glm::vec2> BarsBeside(glm::vec2 screenPoint) {
    const glm::vec2 at = engine::Screen::ScreenToWindow(screenPoint);
    std::vector<glm::vec2> points;
    for (const engine::Rect& bar : Bars())
      points.push_back(AtTheSide(bar) ? glm::vec2(bar.Center().x, at.y) : glm::vec2(at.x, bar.Center().y));
    return points;
  }
};

TEST_P(FittedLayout, TheMenuAndAFightKeepThePortraitLayoutWhole) {
  StartToTheMenu();
  ASSERT_FALSE(HasFatalFailure());
  ExpectWhole("menu");
  // The play button stands clear of the tab bar, and the rune cards of the title's fan clear of the
  // subtitle.
  const engine::Rect play = menu->playButton->GetScreenRect();
  engine::GameObject* tabBar = menu->tabs[0].buttons[0]->GetGameObject().Parent();
  EXPECT_LT(LayoutProbe::OverlapArea(play, LayoutProbe::Of(*tabBar->GetRectTransform())), 1.0f);
  engine::Canvas* canvas = menu->playButton->GetGameObject().GetComponentInParent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* tagline = canvas->RootCanvas()->GetGameObject().FindChild("Tagline");
  ASSERT_NE(tagline, nullptr);
  const engine::Rect subtitle = LayoutProbe::Of(*tagline->GetRectTransform());
  const std::vector<RuneVisuals*> cards = menu->GetGameObject().GetComponentsInChildren<RuneVisuals>();
  ASSERT_FALSE(cards.empty());
  for (RuneVisuals* card : cards) EXPECT_LT(LayoutProbe::OverlapArea(WorldBounds(card->GetGameObject()), subtitle), 1.0f);
  SaveScreen("fitted_" + SizeName(GetParam()) + "_menu.png");

  // A click where the window shows the play button reaches it; on the bars beside it, nothing.
  EXPECT_TRUE(Shows(engine::Screenshot::Capture(), OnPlayButton(*menu), PlayColour(*menu), 3))
      << "the button's own colour there";
  for (glm::vec2 bar : BarsBeside(play.Center())) {
    driver.Pointer().ClickInWindow(bar);
    EXPECT_FALSE(engine::EventSystem::Current()->PointerData().pointerCurrentRaycast.IsValid())
        << bar.x << ", " << bar.y;
  }
  harness.StepFrames(3);
  EXPECT_TRUE(InMenu()) << "a click on a bar starts nothing";
  PlayIntoAFightWithAHand([&](glm::vec2 point) { driver.Pointer().ClickInWindow(point); });
  ASSERT_FALSE(HasFatalFailure());
  ExpectWhole("fight");
  // The scoring panel covers neither fighter, and the attack button no rune of the hand.
  ASSERT_TRUE(fight->ScoringHandView()->container->GetGameObject().ActiveInHierarchy());
  const engine::Rect panel = LayoutProbe::Of(*fight->ScoringHandView()->container);
  for (GameEntity* fighter : {fight->PlayerCharacter(), fight->EnemyCharacter()})
    EXPECT_LT(LayoutProbe::OverlapArea(panel, WorldBounds(fighter->GetGameObject())), 1.0f) << fighter->GetGameObject().Name();
  const engine::Rect attack = fight->playerController->attackButton->GetScreenRect();
  for (const RunePtr& rune : fight->playerController->Player()->Deck().ActiveRunes().ToVector())
    EXPECT_LT(LayoutProbe::OverlapArea(attack, WorldBounds(rune->Visuals()->GameObject())), 1.0f);
  SaveScreen("fitted_" + SizeName(GetParam()) + "_fight.png");
  ExpectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(Sizes, FittedLayout,
                         ::testing::Values(kPortraitWindow, glm::ivec2(1000, 700), glm::ivec2(400, 1000)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return SizeName(info.param);
                         });

// The game in a real window (skipped without a display), opened portrait and resized: the window
// shows the screen fitted with black bars, the canvases' scale follows each size, and clicks the
// platform reports at window points start the level and select a hand in a landscape window.
class FittedLayoutInAWindow : public PlayedByWindowPoints {
 protected:
  // Resizes the window and runs until the screen has followed it.
  void ResizeTo(glm::ivec2 window) {
    engine::platform::ResizeWindow(harness.App(), window);
    ASSERT_TRUE(harness.RunUntil([&] { return engine::Screen::WindowSize() == window; }, 600))
        << window.x << " x " << window.y;
    harness.StepFrames(2);
    EXPECT_EQ(engine::Screen::WindowRect(), engine::Screen::Fit(window, kGameShape));
  }

  // The window as shown, with the bars black from its edges to the screen's; saved for a look.
  engine::Screenshot ExpectBlackBars(const std::string& name) {
    engine::Screenshot shot = engine::Screenshot::CaptureWindow();
    const glm::ivec2 window = engine::Screen::WindowSize();
    EXPECT_EQ(glm::ivec2(shot.Width(), shot.Height()), window);
    const glm::vec2 middle = engine::Screen::WindowRect().Center();
    for (const engine::Rect& bar : Bars()) {
      // Its first and last pixels across, from the window's edge to the screen's.
      const glm::vec2 ends[] = {
          AtTheSide(bar) ? glm::vec2(bar.x, middle.y) : glm::vec2(middle.x, bar.y),
          AtTheSide(bar) ? glm::vec2(bar.Max().x - 1, middle.y) : glm::vec2(middle.x, bar.Max().y - 1)};
      for (glm::vec2 end : ends)
        EXPECT_TRUE(Shows(shot, end, {0, 0, 0, 255}, 0)) << name << " at " << end.x << ", " << end.y;
    }
    SaveScreen(name, shot);
    return shot;
  }
};

TEST_F(FittedLayoutInAWindow, AResizedWindowShowsTheScreenFittedAndTakesClicks) {
  engine::platform::WindowOptions options;
  options.size = kPortraitWindow;
  std::string error;
  if (!engine::platform::OpenWindow(harness.App(), options, error)) GTEST_SKIP() << error;
  StartToTheMenu();
  ASSERT_FALSE(HasFatalFailure());
  Brackenkit::CanvasHelper* canvas = menu->playButton->GetGameObject()
                                         .GetComponentInParent<engine::Canvas>()
                                         ->RootCanvas()
                                         ->GetGameObject()
                                         .GetComponent<Brackenkit::CanvasHelper>();
  ASSERT_NE(canvas, nullptr);
  const glm::ivec2 landscape{1000, 700};
  for (glm::ivec2 window : {landscape, glm::ivec2(400, 1000), kPortraitWindow, landscape}) {
    const std::string size = SizeName(window);
    SCOPED_TRACE(size);
    ResizeTo(window);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(canvas->ScaleFactor().x, engine::CanvasScaler::ComputeScaleFactor(
                                                 glm::vec2(engine::Screen::Size()), {1080, 1920}, 0.5f));
    engine::Screenshot shot = ExpectBlackBars("fitted_window_" + size + "_menu.png");
    // The window shows the play button where the screen has it, moved by the bar beside it.
    EXPECT_TRUE(Shows(shot, engine::Screen::ScreenToWindow(OnPlayButton(*menu)), PlayColour(*menu), 24));
  }

  PlayIntoAFightWithAHand([&](glm::vec2 point) { engine::platform::QueueClick(harness.App(), point); });
  ASSERT_FALSE(HasFatalFailure());
  ExpectBlackBars("fitted_window_1000x700_fight.png");
  ResizeTo({400, 1000});
  ExpectBlackBars("fitted_window_400x1000_fight.png");
  ExpectNoErrors();
  engine::platform::CloseWindow(harness.App());
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
