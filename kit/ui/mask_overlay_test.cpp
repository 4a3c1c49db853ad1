/*
 * Exercises the mask frame by frame in a simulated scene: the timing of show and hide, the gliding
 * hole over a UI element, the projected hole over a world object, pointer blocking, lost targets,
 * and the options record as a value. The fixture works at a scale factor of 2, so expected
 * positions are in pixels while hole sizes are half their pixel size. Since activation starts a
 * hide, the fixture's tests let that hide finish before they ask for a show or a hole.
 */
#include "kit/ui/mask_overlay.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

using testing::MakeCanvas;
using testing::MakeImage;
using testing::MakeRect;

// A scene with two clickable elements on one canvas and the mask on another. The harness and the
// pointer are members with initialisers, so they exist before the constructor body builds the
// scene; the harness is declared first because the pointer takes it.
class MaskOverlayTest : public ::testing::Test {
 protected:
  MaskOverlayTest() {
    ServiceLocator::Clear();
    // A scale factor of 2: 2160 × 3840 pixels against the 1080 × 1920 reference.
    engine::Screen::SetSize(2160, 3840);
    game = MakeCanvas("Game");
    testing::MakeEventSystem();
    // 100 × 50 pixels, centred at (400, 600) pixels.
    button = MakeImage(game.object, "Button", {200.0f, 300.0f}, {50.0f, 25.0f})
                 ->GetGameObject()
                 .AddComponent<UiElement>();
    other = MakeImage(game.object, "Other", {800.0f, 300.0f}, {50.0f, 25.0f})
                ->GetGameObject()
                .AddComponent<UiElement>();

    overlay = MakeCanvas("Overlay", {1080.0f, 1920.0f}, 0.0f, nullptr, 10);
    auto made = testing::MakeMask(overlay);
    mask = made.mask;
    group = made.group;
    dim = made.dim;
    hole = made.hole;
  }
  ~MaskOverlayTest() override { ServiceLocator::Clear(); }

  // Runs frames until the task is done; false when it takes longer than `seconds`.
  bool Await(const engine::Task<void>& task, double seconds = 2.0) {
    // Frames are counted at 60 a second, so the default of 2 s allows 121, far more than the 18
    // that one fade needs.
    return harness.RunUntil([&] { return task.IsDone(); }, static_cast<int>(seconds * 60.0) + 1);
  }
  // Half a second outlasts the 0.3 s hide that activation starts; without it a show would wait for
  // that hide and the timings in the tests would shift.
  void Settle() { harness.RunFor(0.5); }
  bool GroupShown() const { return group->GetGameObject().ActiveSelf(); }
  glm::vec2 HoleCentre() const { return glm::vec2(hole->Position()); }

  engine::testing::Harness harness;
  engine::testing::PointerSim pointer{harness};
  testing::TestCanvas game;
  testing::TestCanvas overlay;
  UiElement* button = nullptr;
  UiElement* other = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* dim = nullptr;
  engine::RectTransform* hole = nullptr;
  MaskOverlay* mask = nullptr;
};

// Walks one mask through the table row by row. State and time carry over, so a row's expectations
// rest on the rows above it and their order matters.
TEST_F(MaskOverlayTest, ShowAndHideStateTable) {
  Settle();  // the mask hides itself when activated
  ASSERT_FALSE(GroupShown());
  struct Step {
    const char* what;
    std::function<engine::Task<void>()> start;
    double run;     // seconds run after the start
    bool taskDone;  // whether the started task is done by then
    bool showing;   // IsShowing
    bool hiding;    // IsHiding
    bool shown;     // the group's object is active
    float alpha;    // the group's alpha, or -1 for a value strictly between 0 and 1
  };
  auto show = [this] { return mask->ShowMask(); };
  auto hide = [this] { return mask->HideMask(); };
  // Runs of 0.15 and 0.16 s add up to 0.31 s, just past the fade. A show asked for 0.1 s into a
  // hide is checked at 0.2 s, still waiting; 0.15 s more reaches 0.35 s, when the hide is over and
  // the new fade is about 0.05 s in. IsShowing stays true while a mask that is up fades out, since
  // HideMask resets it at the end.
  const Step steps[] = {
      {"show starts at alpha 0", show, 0.0, false, true, false, true, 0.0f},
      {"halfway through the fade", nullptr, 0.15, false, true, false, true, -1.0f},
      {"show done after 0.3 s", nullptr, 0.16, true, true, false, true, 1.0f},
      {"a second show is done at once", show, 0.0, true, true, false, true, 1.0f},
      {"hide keeps the mask up while it fades", hide, 0.15, false, true, true, true, -1.0f},
      {"a hide during a hide is done at once", hide, 0.0, true, true, true, true, -1.0f},
      {"hide done after 0.3 s", nullptr, 0.16, true, false, false, false, 0.0f},
      {"hide of a hidden mask still takes 0.3 s", hide, 0.15, false, false, true, false, 0.0f},
      {"and leaves it hidden", nullptr, 0.16, true, false, false, false, 0.0f},
      {"hide again", hide, 0.1, false, false, true, false, 0.0f},
      {"a show during the hide waits for it", show, 0.1, false, false, true, false, 0.0f},
      {"then shows", nullptr, 0.15, false, true, false, true, -1.0f},
      {"and is done with the mask up", nullptr, 0.4, true, true, false, true, 1.0f},
      {"hide the mask that is up", hide, 0.1, false, true, true, true, -1.0f},
      {"a show during that hide waits too", show, 0.1, false, true, true, true, -1.0f},
      {"then fades in again", nullptr, 0.15, false, true, false, true, -1.0f},
      {"and is done with the mask up, too", nullptr, 0.4, true, true, false, true, 1.0f},
  };
  // Lives outside the loop so that rows without a start check the task started last. After the
  // hide during a hide that is the second, finished task, so the flags and the group tell when the
  // first hide ends.
  engine::Task<void> task;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.start) task = step.start();
    if (step.run > 0.0) harness.RunFor(step.run);
    EXPECT_EQ(task.IsDone(), step.taskDone);
    EXPECT_EQ(mask->IsShowing(), step.showing);
    EXPECT_EQ(mask->IsHiding(), step.hiding);
    EXPECT_EQ(GroupShown(), step.shown);
    if (step.alpha < 0.0f) {
      EXPECT_GT(group->Alpha(), 0.0f);
      EXPECT_LT(group->Alpha(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(group->Alpha(), step.alpha);
    }
  }
}

TEST_F(MaskOverlayTest, UiHoleGlidesToItsPaddedGoal) {
  Settle();
  // Starting far off leaves something to measure after the fade: some 720 pixels shrink to 5/6 in
  // a frame, and after 18 frames about 27 remain.
  hole->SetPosition({0.0f, 0.0f, 0.0f});
  auto task = mask->Unmask(button->RectTransform(), {20.0f, 20.0f});
  EXPECT_TRUE(mask->IsUnmask());
  EXPECT_FALSE(task.IsDone());
  ASSERT_TRUE(Await(task));
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

  // Each 1/60 s frame covers a sixth of the remaining way.
  const glm::vec2 goalCentre{400.0f, 600.0f};
  const glm::vec2 goalSize{60.0f, 35.0f};  // (100 + 20, 50 + 20) pixels at a scale factor of 2
  const glm::vec2 centreBefore = HoleCentre();
  const glm::vec2 sizeBefore = hole->Size();
  ASSERT_GT(glm::length(goalCentre - centreBefore), 1.0f);
  harness.Step();
  EXPECT_NEAR(HoleCentre().x, centreBefore.x + (goalCentre.x - centreBefore.x) / 6.0f, 1e-2f);
  EXPECT_NEAR(HoleCentre().y, centreBefore.y + (goalCentre.y - centreBefore.y) / 6.0f, 1e-2f);
  EXPECT_NEAR(hole->Size().x, sizeBefore.x + (goalSize.x - sizeBefore.x) / 6.0f, 1e-3f);

  // A frame of 0.1 s lands it exactly.
  harness.Step(0.1);
  EXPECT_NEAR(HoleCentre().x, goalCentre.x, 1e-3f);
  EXPECT_NEAR(HoleCentre().y, goalCentre.y, 1e-3f);
  EXPECT_NEAR(hole->Size().x, goalSize.x, 1e-4f);
  EXPECT_NEAR(hole->Size().y, goalSize.y, 1e-4f);
  // The dimming image is cut there, in pixels.
  ASSERT_TRUE(dim->Hole().has_value());
  // The centre (400, 600) less half of 120 × 70 gives the corner (340, 565).
  EXPECT_NEAR(dim->Hole()->x, 340.0f, 1e-2f);
  EXPECT_NEAR(dim->Hole()->y, 565.0f, 1e-2f);
  EXPECT_NEAR(dim->Hole()->width, 120.0f, 1e-2f);
  EXPECT_NEAR(dim->Hole()->height, 70.0f, 1e-2f);

  // SetPadding changes the goal of the same hole; hiding clears the hole but keeps the options.
  mask->SetPadding({0.0f, 0.0f});
  // Without padding the button's 100 pixels are 50 canvas units, and a step of 0.1 s covers the
  // whole way again.
  harness.Step(0.1);
  EXPECT_NEAR(hole->Size().x, 50.0f, 1e-4f);
  auto options = mask->CurrentUnmaskOptions();
  ASSERT_TRUE(Await(mask->HideMask()));
  EXPECT_FALSE(mask->IsUnmask());
  EXPECT_EQ(mask->CurrentUnmaskOptions(), options);
  EXPECT_FALSE(hole->GetGameObject().ActiveSelf());
  EXPECT_FALSE(dim->Hole().has_value());
}

// An Unmask without a target switches the mode to None but touches neither the image nor the
// hole's object, so IsUnmask turns false while the cut stays.
TEST_F(MaskOverlayTest, OptionsWithoutATargetLeaveAHoleThatIsUpAlone) {
  Settle();
  ASSERT_TRUE(Await(mask->Unmask(button->RectTransform(), {20.0f, 20.0f})));
  harness.Step(0.1);
  ASSERT_TRUE(dim->Hole().has_value());
  const auto cut = *dim->Hole();
  const glm::vec3 at = hole->Position();

  auto task = mask->Unmask(std::make_shared<MaskOverlay::MaskOptions>());
  EXPECT_TRUE(task.IsDone());
  EXPECT_FALSE(mask->IsUnmask());
  // Gives OnUpdate a frame in which it could move or clear the hole; mode None makes it return
  // first.
  harness.Step(0.1);
  EXPECT_TRUE(hole->GetGameObject().ActiveSelf());
  EXPECT_TRUE(GroupShown());
  ASSERT_TRUE(dim->Hole().has_value());
  EXPECT_FLOAT_EQ(dim->Hole()->x, cut.x);
  EXPECT_FLOAT_EQ(dim->Hole()->y, cut.y);
  EXPECT_FLOAT_EQ(dim->Hole()->width, cut.width);
  EXPECT_FLOAT_EQ(dim->Hole()->height, cut.height);
  EXPECT_EQ(hole->Position(), at);
}

TEST_F(MaskOverlayTest, TheHoleLetsThePointerThroughAndTheRestIsBlocked) {
  Settle();
  int buttonClicks = 0, otherClicks = 0;
  button->onClick.Add([&](UiElement*) { ++buttonClicks; });
  other->onClick.Add([&](UiElement*) { ++otherClicks; });
  ASSERT_TRUE(Await(mask->Unmask(button->RectTransform(), {20.0f, 20.0f})));
  // Lands the hole on its goal, x 340 to 460 and y 565 to 635, so the first click falls inside it
  // and the second far outside.
  harness.Step(0.1);
  pointer.Click({400.0f, 600.0f});
  pointer.Click({1600.0f, 600.0f});
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(otherClicks, 0);
  // Without a hole the whole screen is blocked.
  mask->ClearUnmask();
  pointer.Click({400.0f, 600.0f});
  EXPECT_EQ(buttonClicks, 1);
}

TEST_F(MaskOverlayTest, WorldHoleFollowsTheProjectionThroughAFixedCamera) {
  // 3840 pixels see 10 world units: 384 pixels a unit, the origin at the screen's centre.
  testing::MakeCamera("Camera", {0.0f, 0.0f, -10.0f}, 5.0f);
  // The fixture activated the mask before this camera existed. Toggling the object runs
  // OnActivated again, which also starts another hide, hence the Settle after it.
  mask->GetGameObject().SetActive(false);
  mask->GetGameObject().SetActive(true);  // fetches the main camera
  Settle();
  auto* target = engine::GameObject::Create("Enemy");
  target->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
  target->GetTransform().SetLocalScale(glm::vec3(2.0f));

  // Worked from a screen centre of (1080, 1920). Self: the offset grows to 2, so the centre is (1,
  // 4), or (1464, 3456) pixels, and a box of 4 world units spans 1536 pixels, 768 canvas units.
  // World: the centre is (1, 3), or (1464, 3072) pixels, and 2 world units span 768 pixels, 384
  // canvas units.
  struct Case {
    Space space;
    glm::vec2 centre;  // pixels
    float size;        // canvas units, both axes
  };
  // Self: offset (0, 1, 0) and size (2, 2, 2) scale by 2. World: they stay as given.
  for (const Case& c :
       {Case{Space::Self, {1464.0f, 3456.0f}, 768.0f}, Case{Space::World, {1464.0f, 3072.0f}, 384.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.space));
    ASSERT_TRUE(Await(mask->Unmask(&target->GetTransform(), glm::vec3(2.0f), {0.0f, 1.0f, 0.0f}, c.space)));
    // In the second round the mask is already up and Unmask completes at once, so this frame makes
    // sure the hole is placed for the new space.
    harness.Step();
    EXPECT_EQ(mask->GetTargetMode(), MaskOverlay::TargetMode::D3);
    EXPECT_NEAR(hole->Position().x, c.centre.x, 1e-2f);
    EXPECT_NEAR(hole->Position().y, c.centre.y, 1e-2f);
    EXPECT_NEAR(hole->Position().z, 10.0f, 1e-3f);  // the depth in front of the camera
    EXPECT_NEAR(hole->Size().x, c.size, 1e-2f);
    EXPECT_NEAR(hole->Size().y, c.size, 1e-2f);
  }
  // No smoothing: the hole jumps with the target in the next frame.
  target->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  harness.Step();
  // The space is still World from the last round, so the offset adds one unit, 384 pixels above
  // the screen's centre.
  EXPECT_NEAR(hole->Position().x, 1080.0f, 1e-2f);
  EXPECT_NEAR(hole->Position().y, 1920.0f + 384.0f, 1e-2f);

  // With a world and a UI target the world target wins; with neither there is no hole and no show.
  auto both = std::make_shared<MaskOverlay::MaskOptions>();
  both->target = &target->GetTransform();
  both->maskTarget = button->RectTransform();
  ASSERT_TRUE(Await(mask->Unmask(both)));
  EXPECT_EQ(mask->GetTargetMode(), MaskOverlay::TargetMode::D3);
  // Hidden first because a mask that is up would stay up, and IsShowing could not tell that no
  // show was started.
  ASSERT_TRUE(Await(mask->HideMask()));
  auto none = std::make_shared<MaskOverlay::MaskOptions>();
  auto task = mask->Unmask(none);
  EXPECT_TRUE(task.IsDone());
  EXPECT_FALSE(mask->IsUnmask());
  EXPECT_FALSE(mask->IsShowing());
  EXPECT_EQ(mask->CurrentUnmaskOptions(), none);
}

TEST_F(MaskOverlayTest, ADestroyedTargetClearsTheHoleWithAWarning) {
  Settle();
  ASSERT_TRUE(Await(mask->Unmask(button->RectTransform(), {20.0f, 20.0f})));
  harness.Step();
  ASSERT_TRUE(dim->Hole().has_value());
  engine::Destroy(&button->GetGameObject());
  // Two frames leave room for the destroy to take effect and for an update to notice the loss.
  harness.StepFrames(2);
  EXPECT_FALSE(mask->IsUnmask());
  EXPECT_FALSE(dim->Hole().has_value());
  EXPECT_FALSE(hole->GetGameObject().ActiveSelf());
  EXPECT_TRUE(mask->IsShowing());  // the mask itself stays up
  // One warning is enough for a lost target: clearing sets the mode to None, and OnUpdate then
  // returns before the target check.
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(
      harness.Logs().Contains(engine::LogLevel::Warning, "The mask target is gone: the hole is cleared"));

  auto* enemy = engine::GameObject::Create("Enemy");
  testing::MakeCamera("Camera", {0.0f, 0.0f, -10.0f});
  // The mask stayed up after the first loss, so this completes without a new fade. The warning
  // count at the end includes the first one.
  ASSERT_TRUE(Await(mask->Unmask(&enemy->GetTransform(), glm::vec3(1.0f), glm::vec3(0.0f), Space::World)));
  engine::Destroy(enemy);
  harness.StepFrames(2);
  EXPECT_FALSE(mask->IsUnmask());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Warning), 2u);
}

TEST(MaskOptionsTest, ValueEqualityHashAndPrintableForm) {
  engine::testing::Harness harness;
  auto* object = engine::GameObject::CreateUi("Board");
  MaskOverlay::MaskOptions a;
  a.target = &object->GetTransform();
  a.followSize = {2.0f, 0.1f, 0.3f};
  a.followSpace = Space::Self;
  // Copies the clone into a value of its own, so the padding changed below leaves the first record
  // alone; both still name the same target.
  MaskOverlay::MaskOptions b = *a.Clone();
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<MaskOverlay::MaskOptions>{}(a), std::hash<MaskOverlay::MaskOptions>{}(b));
  b.padding = {1.0f, 0.0f};
  EXPECT_NE(a, b);
  // An unset target prints as nothing between the commas, and the numbers come out in short form,
  // 0.1 rather than a longer decimal.
  EXPECT_EQ(
      a.ToString(),
      "MaskOptions { follow = False, maskTarget = , target = Board, followOffset = (0, 0, 0), followSize = "
      "(2, 0.1, 0.3), padding = (0, 0), followSpace = Self }");
}

}  // namespace
}  // namespace Tessmor::Brackenkit
