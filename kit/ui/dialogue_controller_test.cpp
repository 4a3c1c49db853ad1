/*
 * Drives the dialogue box in a simulated scene with a mask, a background to click and a harness
 * that advances time. The tests start shows and hides as tasks, step the harness until these
 * finish, then check labels, mask, alpha and queue. Labels carry angle brackets from a test
 * evaluator, which proves that text goes through it. Accepted clicks are counted by the "Next"
 * lines in the log. The last test needs no scene and checks the step record itself: text,
 * equality, hash and cloning.
 */
#include "kit/ui/dialogue_controller.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "kit/services/service_locator.h"
#include "kit/ui/clear_dialogue_content.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

using Position = DialogueContentOptions::Position;

// Builds a text step with the default options, so it clears earlier content, waits for a click and
// leaves its position at None. Each call makes new content, so two lines with the same text are
// not equal.
std::shared_ptr<DialogueContentOptions> Line(const std::string& text) {
  auto content = std::make_shared<TextDialogueContent>();
  content->text = text;
  auto options = std::make_shared<DialogueContentOptions>();
  options->content = content;
  return options;
}

// Holds the scene the tests share: a game canvas with a button to cut a hole around, and an
// overlay canvas with the mask and the dialogue box.
class DialogueControllerTest : public ::testing::Test {
 protected:
  DialogueControllerTest() {
    ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    game = testing::MakeCanvas("Game");
    testing::MakeEventSystem();
    button = testing::MakeImage(game.object, "Button", {200.0f, 300.0f}, {100.0f, 50.0f})
                 ->GetGameObject()
                 .AddComponent<UiElement>();
    overlay = testing::MakeCanvas("Overlay", {1080.0f, 1920.0f}, 0.0f, nullptr, 10);
    mask = testing::MakeMask(overlay).mask;
    box = testing::MakeDialogue(overlay, mask);
    dialogue = box.dialogue;
    // The evaluator is static and outlives a test, so the destructor puts the default back.
    TextDialogueContent::SetEvaluator(
        [](const TextDialogueContent& content) { return "<" + content.text + ">"; });
    harness.RunFor(0.5);  // the mask hides itself when activated
  }
  ~DialogueControllerTest() override {
    TextDialogueContent::SetEvaluator(nullptr);
    ServiceLocator::Clear();
  }

  // Steps the harness until the task is done and returns false if the limit runs out first. The
  // default 3 seconds gives 3 * 60 + 1 = 181 steps.
  bool Await(const engine::Task<void>& task, double seconds = 3.0) {
    return harness.RunUntil([&] { return task.IsDone(); }, static_cast<int>(seconds * 60.0) + 1);
  }
  // The texts of the labels in the content column, in order.
  std::vector<std::string> Labels() const {
    std::vector<std::string> texts;
    for (auto* child : box.content->GetGameObject().Children())
      if (!child->IsDestroyed())
        if (auto* text = child->GetComponent<engine::Text>()) texts.push_back(text->GetText());
    return texts;
  }
  void ClickBackground() { pointer.Click(box.box->Position()); }
  // NextClicked logs "Next" only after its checks pass, so this counts the clicks that advanced or
  // closed the dialogue, not the clicks made.
  size_t NextLogs() const {
    size_t count = 0;
    for (const std::string& line : harness.Logs().Messages(engine::LogLevel::Info)) count += line == "Next";
    return count;
  }

  // Declared first because pointer is built from it; members are constructed in this order and
  // destroyed in reverse.
  engine::testing::Harness harness;
  engine::testing::PointerSim pointer{harness};
  testing::TestCanvas game;
  testing::TestCanvas overlay;
  UiElement* button = nullptr;
  MaskOverlay* mask = nullptr;
  testing::TestDialogue box;
  DialogueController* dialogue = nullptr;
};

TEST_F(DialogueControllerTest, AScriptedDialogueOfThreeLines) {
  ASSERT_FALSE(box.group->GetGameObject().ActiveSelf());
  auto first = Line("one");
  dialogue->Enqueue(first).Enqueue(Line("two")).Enqueue(Line("three"));
  auto done = dialogue->WaitForCompletion();
  EXPECT_TRUE(dialogue->IsShowing());
  // The first step has already left the queue for the screen, so two of the three remain.
  EXPECT_EQ(dialogue->Queue().size(), 2u);
  EXPECT_EQ(dialogue->Current(), first);

  // The box and the mask fade in; the line follows once the mask is up and 0.3 s more have passed.
  harness.RunFor(0.15);
  EXPECT_TRUE(box.group->GetGameObject().ActiveSelf());
  EXPECT_GT(box.group->Alpha(), 0.0f);
  EXPECT_LT(box.group->Alpha(), 1.0f);
  EXPECT_TRUE(mask->IsShowing());
  EXPECT_TRUE(Labels().empty());

  // A click before the line has been up 0.5 s is ignored.
  ClickBackground();
  // With the 0.15 s above, 0.65 s have passed: enough for the opening and the first label, while
  // the early click has had no effect.
  harness.RunFor(0.5);
  EXPECT_EQ(NextLogs(), 0u);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"<one>"}));
  EXPECT_FLOAT_EQ(box.group->Alpha(), 1.0f);
  // The background is resized to the box.
  harness.RunFor(0.35);
  EXPECT_NEAR(box.background->Size().x, 800.0f, 1e-3f);
  EXPECT_NEAR(box.background->Size().y, 300.0f, 1e-3f);

  // Each later click shows the next line in place, without a new fade.
  ClickBackground();
  EXPECT_EQ(NextLogs(), 1u);
  EXPECT_EQ(dialogue->Queue().size(), 1u);
  harness.StepFrames(3);
  // The old label is gone because the step has clear set, and the alpha stays at 1 because the box
  // was already open.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"<two>"}));
  EXPECT_FLOAT_EQ(box.group->Alpha(), 1.0f);
  ClickBackground();  // too early for the second line
  EXPECT_EQ(NextLogs(), 1u);
  // The clock restarted when the second step began, so this wait takes it past the 0.5 s minimum.
  harness.RunFor(0.5);
  ClickBackground();
  harness.StepFrames(3);
  EXPECT_EQ(NextLogs(), 2u);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"<three>"}));
  EXPECT_FALSE(done.IsDone());

  // The click on the last line hides the box, and the mask with it since it has no hole.
  harness.RunFor(0.5);
  ClickBackground();
  EXPECT_EQ(NextLogs(), 3u);
  // Hide disables the component at once but ends the showing only after the fade, so the two flags
  // differ here.
  EXPECT_TRUE(dialogue->IsShowing());
  EXPECT_FALSE(dialogue->Enabled());
  ASSERT_TRUE(Await(done));
  EXPECT_FALSE(dialogue->IsShowing());
  EXPECT_FALSE(box.group->GetGameObject().ActiveSelf());
  EXPECT_FALSE(mask->IsShowing());
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(dialogue->Current(), nullptr);
  // The step was queued with None; Show wrote the place it chose back into the same record.
  EXPECT_EQ(first->position, Position::Center);
}

// Goes through the conditions under which Hide takes the mask along. In the second row the mask
// has a hole and neither the step nor the call asks for more, so it stays up; each other row meets
// one condition and loses it.
TEST_F(DialogueControllerTest, HideTakesTheMaskUnlessItHasAHole) {
  struct Case {
    const char* what;
    bool hole;
    bool hideWithUnmask;
    bool withMask;
    bool maskStaysUp;
  };
  const Case cases[] = {
      {"no hole", false, false, false, false},
      {"a hole stays", true, false, false, true},
      {"unless the step says so", true, true, false, false},
      {"or the hide asks for it", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto step = Line("look");
    // Lets the show's task finish with the box still open; with the default it would wait for a
    // hide, and Await would run out of steps.
    step->defaultContinue = false;
    step->hideWithUnmask = c.hideWithUnmask;
    ASSERT_TRUE(Await(dialogue->Show(step)));
    if (c.hole) {
      ASSERT_TRUE(Await(mask->Unmask(button->RectTransform(), {20.0f, 20.0f})));
    }
    ASSERT_TRUE(Await(dialogue->Hide(c.withMask)));
    EXPECT_FALSE(dialogue->IsShowing());
    EXPECT_EQ(mask->IsShowing(), c.maskStaysUp);
    EXPECT_EQ(mask->IsUnmask(), c.maskStaysUp);
    // Takes down a mask the case left up, so the next row starts without a mask or a hole.
    ASSERT_TRUE(Await(mask->HideMask()));
  }
}

TEST_F(DialogueControllerTest, PositionsFollowTheLastStepAndAreWrittenBack) {
  // Has no position and no step before it, so it falls back to the centre.
  auto centre = Line("a");
  centre->defaultContinue = false;
  ASSERT_TRUE(Await(dialogue->Show(centre)));
  EXPECT_EQ(centre->position, Position::Center);
  EXPECT_NE(*centre, *Line("a"));
  EXPECT_EQ(box.box->Parent(), box.center);

  auto top = Line("b");
  top->position = Position::Top;
  top->defaultContinue = false;
  ASSERT_TRUE(Await(dialogue->Show(top)));
  // Outlasts the 0.3 s slide, after which the box sits at the container's origin.
  harness.RunFor(0.35);
  EXPECT_EQ(box.box->Parent(), box.top);
  EXPECT_NEAR(box.box->LocalPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(box.box->LocalPosition().y, 0.0f, 1e-3f);

  auto same = Line("c");
  // Keeps the earlier label; the position is left at None, so it takes Top from the step before.
  same->clear = false;
  same->defaultContinue = false;
  ASSERT_TRUE(Await(dialogue->Show(same)));
  EXPECT_EQ(same->position, Position::Top);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"<b>", "<c>"}));  // no clear: added after the last
}

TEST_F(DialogueControllerTest, AStepWithoutDefaultContinueCompletesAtTheResizeAndIgnoresClicks) {
  auto step = std::make_shared<DialogueContentOptions>();
  step->content = std::make_shared<ClearDialogueContent>();
  step->defaultContinue = false;
  auto shown = dialogue->Show(step);
  ASSERT_TRUE(Await(shown));
  EXPECT_TRUE(dialogue->IsShowing());
  EXPECT_TRUE(Labels().empty());  // a clear step shows an empty box
  // The task completes as the resize starts, so the background has not reached its full width yet.
  EXPECT_LT(box.background->Size().x, 800.0f);
  // Long enough for the resize and for the 0.5 s click minimum, so only the missing
  // defaultContinue can turn the click away.
  harness.RunFor(0.6);
  EXPECT_NEAR(box.background->Size().x, 800.0f, 1e-3f);
  ClickBackground();
  EXPECT_EQ(NextLogs(), 0u);
  EXPECT_TRUE(dialogue->IsShowing());
}

TEST_F(DialogueControllerTest, AShowOrALineAskedForDuringAHideComesAfterIt) {
  auto first = Line("first");
  first->defaultContinue = false;
  ASSERT_TRUE(Await(dialogue->Show(first)));
  auto hiding = dialogue->Hide(true);
  // Lands inside the hide, which takes at least its 0.3 s fade.
  harness.RunFor(0.1);
  auto again = Line("again");
  auto shown = dialogue->Show(again);
  ASSERT_TRUE(Await(hiding));
  harness.RunFor(1.0);
  // The show waited for the hide and then opened the box, with the mask, and keeps it up.
  EXPECT_FALSE(shown.IsDone());
  EXPECT_TRUE(dialogue->IsShowing());
  EXPECT_TRUE(mask->IsShowing());
  EXPECT_TRUE(box.group->GetGameObject().ActiveSelf());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"<again>"}));

  // A line enqueued while the box hides is shown once the hide is over.
  auto closing = dialogue->Hide(false);
  harness.RunFor(0.1);
  dialogue->Enqueue(Line("queued"));
  // The box still counts as showing during the hide, so Enqueue leaves the line in the queue and
  // Hide starts it at the end.
  EXPECT_EQ(dialogue->Queue().size(), 1u);
  ASSERT_TRUE(Await(closing));
  harness.RunFor(1.0);
  EXPECT_TRUE(dialogue->IsShowing());
  EXPECT_TRUE(dialogue->Queue().empty());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"<queued>"}));
}

TEST(DialogueContentOptionsTest, RecordMembers) {
  DialogueContentOptions fresh;
  // Without content nothing is printed between the equals sign and the brace, which leaves two
  // spaces.
  EXPECT_EQ(
      fresh.ToString(),
      "DialogueContentOptions { position = None, clear = True, hideWhenDone = True, hideMaskWhenDone = True, "
      "defaultContinue = True, hideWithUnmask = False, content =  }");
  auto content = std::make_shared<TextDialogueContent>();
  fresh.content = content;
  fresh.position = Position::Bottom;
  EXPECT_EQ(
      fresh.ToString(),
      "DialogueContentOptions { position = Bottom, clear = True, hideWhenDone = True, hideMaskWhenDone = "
      "True, "
      "defaultContinue = True, hideWithUnmask = False, content = Tessmor::Brackenkit::TextDialogueContent }");
  // The clone copies the content pointer, not the content, so it equals the source and hashes the
  // same.
  auto copy = fresh.Clone();
  EXPECT_EQ(*copy, fresh);
  EXPECT_EQ(std::hash<DialogueContentOptions>{}(*copy), std::hash<DialogueContentOptions>{}(fresh));
  // Contents compare by identity.
  auto twin = std::make_shared<TextDialogueContent>();
  copy->content = twin;
  EXPECT_NE(*copy, fresh);

  // The evaluator starts as the plain text, and an empty one brings that back.
  TextDialogueContent::SetEvaluator(nullptr);
  content->text = "plain";
  EXPECT_EQ(TextDialogueContent::Evaluator()(*content), "plain");
}

}  // namespace
}  // namespace Tessmor::Brackenkit
