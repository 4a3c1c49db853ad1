#include "kit/ui/ui_element.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/rx/disposable.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_test_scene.h"

namespace Tessmor::Brackenkit {
namespace {

using testing::MakeCanvas;
using testing::MakeEventSystem;
using testing::MakeImage;
using testing::MakeRect;

// Adds a callback to a process-wide list for the length of a test.
class ScopedCallback {
 public:
  // The id is the handle by which the destructor finds this callback again, so other entries of
  // the list stay untouched.
  ScopedCallback(CallbackList<UiElement*>& list, std::function<void(UiElement*)> callback)
      : list_(list), id_(list.Add(std::move(callback))) {}
  // The callbacks capture a test's locals by reference. Declare the guard after those locals, so
  // that it is destroyed first and the list never holds a callback into dead variables.
  ~ScopedCallback() { list_.Remove(id_); }

 private:
  CallbackList<UiElement*>& list_;
  int id_;
};

engine::Template<SoundController> ClickSound() {
  return testing::SoundTemplate("UiElementTest.Click");
}

class UiElementTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the harness already exists when the scene is
  // built.
  UiElementTest() {
    engine::Screen::SetSize(1080, 1920);
    canvas = MakeCanvas("Canvas");
    events = MakeEventSystem();
    button = AddElement(MakeImage(canvas.object, "Button", {540.0f, 300.0f}, {200.0f, 100.0f}));

    engine::Image* view = MakeImage(canvas.object, "Scroll", {540.0f, 960.0f}, {600.0f, 400.0f});
    scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
    content = MakeRect(&view->GetGameObject(), "Content", {300.0f, 200.0f}, {1200.0f, 400.0f});
    scroll->SetContent(content);
    // Without limits, spring-back or glide the content moves just as far as the pointer drags it,
    // which lets a test predict its position exactly.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    scroll->SetInertia(false);
    // 600, 200 is half of the content's 1200 by 400, as the content's 300, 200 is half of the
    // view's 600 by 400: the item starts in the middle of the view, where the pointer can reach
    // it.
    item = AddElement(MakeImage(&content->GetGameObject(), "Item", {600.0f, 200.0f}, {200.0f, 100.0f}));
    harness.Step();
  }

  static UiElement* AddElement(engine::Image* image) {
    return image->GetGameObject().AddComponent<UiElement>();
  }
  // Read from the current screen rectangle, so it has to be asked for again once the content has
  // scrolled.
  static glm::vec2 Centre(UiElement* element) { return element->GetScreenRect().Center(); }

  // Presses on the element, moves the pointer by each delta in turn (one frame each) and releases.
  void PressMoveRelease(UiElement* element, const std::vector<glm::vec2>& deltas) {
    // Taken once: later positions build on the pointer's own path, not on the element, which may
    // scroll along meanwhile.
    glm::vec2 at = Centre(element);
    pointer.Press(at);
    // The deltas add up: two steps of (3, 4) put the pointer at (3, 4) and then at (6, 8) from the
    // centre.
    for (glm::vec2 delta : deltas) pointer.MoveTo(at += delta);
    pointer.Release(at);
  }

  // Declared before the harness, so the locator is emptied before the harness starts and again
  // after it is gone. Services of one test therefore don't reach the next.
  struct CleanServices {
    CleanServices() { ServiceLocator::Clear(); }
    ~CleanServices() { ServiceLocator::Clear(); }
  } cleanServices;
  engine::testing::Harness harness;
  // Keeps using the harness, so it must stay declared after it.
  engine::testing::PointerSim pointer{harness};
  testing::TestCanvas canvas;
  engine::EventSystem* events = nullptr;
  UiElement* button = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  UiElement* item = nullptr;
};

// The element's own callback comes before the process-wide one, for the press as for the click,
// and the Click stream comes last.
TEST_F(UiElementTest, PressReleaseAndClickRaiseTheirCallbacksInOrderAndAnimateTheScale) {
  std::vector<std::string> order;
  engine::DisposableBag bag;
  button->onPress.Add([&](UiElement*) { order.push_back("onPress"); });
  ScopedCallback press(UiElement::OnPress, [&](UiElement*) { order.push_back("OnPress"); });
  button->onRelease.Add([&](UiElement*) { order.push_back("onRelease"); });
  button->onClick.Add([&](UiElement*) { order.push_back("onClick"); });
  ScopedCallback click(UiElement::OnClick, [&](UiElement*) { order.push_back("OnClick"); });
  // The bag is declared after the list it writes to, so the subscription ends before the list is
  // destroyed.
  button->Click()
      .Subscribe([&](UiElement* source) { order.push_back(source == button ? "Click" : "?"); })
      .AddTo(bag);

  const glm::vec2 at = Centre(button);
  pointer.Press(at);
  EXPECT_EQ(order, (std::vector<std::string>{"onPress", "OnPress"}));
  harness.RunFor(0.1);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.9f, 1e-4f);

  pointer.Release(at);
  EXPECT_EQ(order,
            (std::vector<std::string>{"onPress", "OnPress", "onRelease", "onClick", "OnClick", "Click"}));
  harness.RunFor(0.2);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

// Inside a scroll view a click is dropped once the squared length of the summed movement exceeds
// 50; outside one, distance doesn't matter.
TEST_F(UiElementTest, ClickDropThresholdInsideAScrollView) {
  struct Case {
    const char* name;
    bool inScroll;
    std::vector<glm::vec2> deltas;
    bool clicks;
  };
  // The sums in turn: (90, 40) stays within the button's half size of 100 by 50; 25 + 25 = 50
  // still clicks; 25 + 26.01 = 51.01 doesn't; (6, 8) gives 100 although each step alone is 25; the
  // last pair sums to zero.
  const Case cases[] = {
      {"no scroll view, far drag", false, {{90.0f, 0.0f}, {0.0f, 40.0f}}, true},
      {"squared length exactly 50", true, {{5.0f, 5.0f}}, true},
      {"squared length above 50", true, {{5.0f, 5.1f}}, false},
      {"summed over steps", true, {{3.0f, 4.0f}, {3.0f, 4.0f}}, false},
      {"deltas that cancel out", true, {{10.0f, 0.0f}, {-10.0f, 0.0f}}, true},
  };
  // One counter serves both elements, since a case presses just one of them.
  int clicks = 0;
  button->onClick.Add([&](UiElement*) { ++clicks; });
  item->onClick.Add([&](UiElement*) { ++clicks; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have scrolled the content, so it goes back to the middle before the
    // item's centre is read.
    content->SetAnchoredPosition({300.0f, 200.0f});
    UiElement* element = c.inScroll ? item : button;
    clicks = 0;
    PressMoveRelease(element, c.deltas);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // A new press starts afresh: a dropped click never carries over.
    content->SetAnchoredPosition({300.0f, 200.0f});
    clicks = 0;
    pointer.Click(Centre(element));
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(UiElementTest, APointerMoveWhilePressedIsADragStepBesideTheDragEvents) {
  int steps = 0;
  int globalSteps = 0;
  item->onDrag.Add([&](UiElement*, const engine::PointerEventData&) { ++steps; });
  ScopedCallback drag(UiElement::Drag, [&](UiElement*) { ++globalSteps; });
  int clicks = 0;
  item->onClick.Add([&](UiElement*) { ++clicks; });

  // Hovering is no drag.
  pointer.MoveTo(Centre(item) + glm::vec2(-20.0f, 0.0f));
  pointer.MoveTo(Centre(item));
  EXPECT_EQ(steps, 0);

  // Below the drag threshold each move while pressed is a drag step.
  const glm::vec2 at = Centre(item);
  pointer.Press(at);
  pointer.MoveTo(at + glm::vec2(3.0f, 0.0f));
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(globalSteps, 1);
  pointer.Release(at + glm::vec2(3.0f, 0.0f));
  EXPECT_EQ(clicks, 1);

  // Once the event system drags, each movement is a step as a move and again as a drag, the frame the
  // drag begins in included: 3 + 1 pixels, each counted twice, sum to 8, a squared length of 64, which
  // drops the click (counted once, 4 pixels, a squared length of 16, would still click).
  events->SetPixelDragThreshold(0);
  content->SetAnchoredPosition({300.0f, 200.0f});
  steps = 0;
  globalSteps = 0;
  clicks = 0;
  const float contentX = content->AnchoredPosition().x;
  PressMoveRelease(item, {{3.0f, 0.0f}, {1.0f, 0.0f}});
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(globalSteps, 4);
  EXPECT_EQ(clicks, 0);
  // The scroll view took the drag that began at the first movement.
  EXPECT_NEAR(content->AnchoredPosition().x, contentX + 1.0f, 1e-3f);
}

TEST_F(UiElementTest, LockedElementsStillWorkAndSettingAFlagAlwaysRaisesItsCallback) {
  std::vector<bool> selections;
  std::vector<bool> locks;
  button->onSelectionChanged.Add([&](UiElement*, bool value) { selections.push_back(value); });
  button->onLockedChanged.Add([&](UiElement*, bool value) { locks.push_back(value); });
  button->SetLocked(true);
  button->SetIsSelected(false);
  // Repeats the value set just before, so nothing changes, yet a second entry is expected in the
  // list.
  button->SetSelected(false);
  EXPECT_EQ(selections, (std::vector<bool>{false, false}));
  EXPECT_EQ(locks, (std::vector<bool>{true}));
  EXPECT_TRUE(button->IsLocked());

  // The element is still locked here: it shrinks, presses and clicks like an unlocked one.
  int presses = 0, clicks = 0;
  button->onPress.Add([&](UiElement*) { ++presses; });
  button->onClick.Add([&](UiElement*) { ++clicks; });
  pointer.Press(Centre(button));
  harness.RunFor(0.1);
  EXPECT_NEAR(button->GetTransform().LocalScale().x, 0.9f, 1e-4f);
  pointer.Release(Centre(button));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiElementTest, TopUiElementIsTheFirstHitUnderThePointer) {
  engine::PointerEventData data;
  // The position is the one field the test fills in; the hit test is made from it.
  data.position = Centre(button);
  EXPECT_TRUE(button->IsTopUIElement(data));
  EXPECT_FALSE(item->IsTopUIElement(data));
  // Added to the canvas after the button, so it lies in front. At 50 by 50 it hides just the
  // middle of the button, which is where the pointer is.
  MakeImage(canvas.object, "Cover", {540.0f, 300.0f}, {50.0f, 50.0f});
  EXPECT_FALSE(button->IsTopUIElement(data));
}

TEST_F(UiElementTest, ClickSoundPlaysThroughTheSoundManagerAndIsSkippedWithoutOne) {
  button->clickSoundPrefab = ClickSound();
  pointer.Click(Centre(button));
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Warning, "the click sound of Button stays silent"));
  EXPECT_EQ(engine::FindFirstObjectByType<SoundController>(), nullptr);

  engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
  // The element holds on to the services it fetched when activated, so a manager added later is
  // missed until it is switched off and on.
  button->GetGameObject().SetActive(false);
  button->GetGameObject().SetActive(true);  // fetches the services again
  pointer.Click(Centre(button));
  SoundController* played = engine::FindFirstObjectByType<SoundController>();
  ASSERT_NE(played, nullptr);
  EXPECT_TRUE(played->Source()->IsPlaying());
}

}  // namespace
}  // namespace Tessmor::Brackenkit
