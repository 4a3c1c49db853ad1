/*
 * Drives a simulated pointer over UI panels and world colliders and checks which handlers get
 * which events, and in what order. The handler components append strings to one journal owned by
 * the fixture, so a single comparison covers both the receivers and the order among several
 * objects. A test builds its scene, attaches handlers, moves the pointer and then compares the
 * journal; where it clears the journal in between, the next check covers just the later input.
 * Positions are screen pixels on a 1000 by 1000 screen, with the origin at the bottom left.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world/box_collider.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every pointer event it gets into a shared journal as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // Must be set before the first event arrives, because Note writes through it; Record sets it
  // right after adding the component.
  std::shared_ptr<Journal> journal;
  std::string name;
  // One entry per event this recorder received. An index here matches the journal's only while no
  // other handler writes to the journal and nobody clears it.
  std::vector<PointerEventData> events;

  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    journal->push_back(name + ":" + what);
    // Copied, so that a test can compare the pointer's state at one event with its state at a
    // later one, such as pointerPress at the down and at the click.
    events.push_back(e);
  }
};

// Only clicks.
class ClickOnly : public Component, public IPointerClickHandler {
 public:
  // With no down handler on this component, a press can reach it only as the click handler, and
  // the journal shows nothing until the click itself.
  std::shared_ptr<Journal> journal;
  void OnPointerClick(const PointerEventData&) override { journal->push_back("clickonly:click"); }
};

// Only drags.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Having neither a down nor a click handler, this component cannot make its object the press
  // target, so it can take a drag while a child holds the press.
  std::shared_ptr<Journal> journal;
  void OnBeginDrag(const PointerEventData&) override { journal->push_back("list:begin"); }
  void OnDrag(const PointerEventData&) override { journal->push_back("list:drag"); }
  void OnEndDrag(const PointerEventData&) override { journal->push_back("list:end"); }
};

// Moves, enters and exits.
class Hover : public Component,
              public IPointerMoveHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
 public:
  std::shared_ptr<Journal> journal;
  std::string name;
  void OnPointerMove(const PointerEventData&) override { journal->push_back(name + ":move"); }
  void OnPointerEnter(const PointerEventData&) override { journal->push_back(name + ":enter"); }
  void OnPointerExit(const PointerEventData&) override { journal->push_back(name + ":exit"); }
};

struct EventFixture : ::testing::Test {
  // Declared before the pointer, which is built from it: members are initialised in this order.
  // Inside this namespace, testing means the engine's own namespace, hence the leading colons on
  // the gtest base class.
  testing::Harness harness;
  testing::PointerSim pointer{harness};
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  GameObject* canvas = nullptr;

  void SetUp() override {
    // The panel positions in the tests and the screen centre (500, 500) used for the camera rays
    // rest on this size.
    Screen::SetSize(1000, 1000);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = CanvasObject(0);
  }

  // A canvas with a higher order lies above one with a lower order, whichever was created first.
  GameObject* CanvasObject(int order) {
    GameObject* object = GameObject::CreateUi("Canvas");
    object->AddComponent<Canvas>()->SetSortingOrder(order);
    return object;
  }

  // An image covering [x0, x1] × [y0, y1] in screen pixels.
  Image* Panel(GameObject* parent, const char* name, glm::vec2 min, glm::vec2 max) {
    GameObject* object = GameObject::CreateUi(name, parent);
    RectTransform* rect = object->GetRectTransform();
    // With anchors and pivot all at the bottom-left corner, the anchored position is the offset
    // between the two bottom-left corners, and the size delta is the plain size.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    // Callers give screen pixels even for nested panels, so the parent's corner is subtracted: an
    // icon at (150, 150) in a button at (100, 100) gets the offset (50, 50). The offset is worked
    // out once, here, so the parent must already be in its place. Directly under a canvas no
    // correction is made.
    if (parent != canvas && parent->GetRectTransform() && !parent->GetComponent<Canvas>()) {
      rect->SetAnchoredPosition(min - glm::vec2(parent->GetRectTransform()->WorldCorners()[0]));
    } else {
      rect->SetAnchoredPosition(min);
    }
    rect->SetSizeDelta(max - min);
    return object->AddComponent<Image>();
  }

  Recorder* Record(GameObject* object, const std::string& name) {
    auto* recorder = object->AddComponent<Recorder>();
    recorder->journal = journal;
    recorder->name = name;
    return recorder;
  }
};

TEST_F(EventFixture, AClickDeliversDownUpClick) {
  Image* button = Panel(canvas, "Button", {100, 100}, {300, 200});
  Recorder* recorder = Record(&button->GetGameObject(), "button");
  pointer.Click({150, 150});
  EXPECT_EQ(*journal, (Journal{"button:down", "button:up", "button:click"}));
  // An assertion that ends the test, since the indexing below needs all three events.
  ASSERT_EQ(recorder->events.size(), 3u);
  EXPECT_EQ(recorder->events[0].position, glm::vec2(150, 150));
  EXPECT_EQ(recorder->events[0].pressPosition, glm::vec2(150, 150));
  // The press target is not yet filled in while the down event is being delivered; by the time of
  // the click it is.
  EXPECT_EQ(recorder->events[0].pointerPress.Get(), nullptr);
  EXPECT_EQ(recorder->events[2].pointerPress.Get(), &button->GetGameObject());
  EXPECT_EQ(recorder->events[2].button, InputButton::Left);
}

// In a window wider than the screen, a click on a bar reaches nothing, not even what reaches beyond the
// screen's edge there; a click on the screen reaches what it shows.
TEST_F(EventFixture, AClickOnAWindowsBarReachesNothing) {
  // The 1000 pixel wide screen sits in the middle of a 2000 pixel wide window, leaving a bar of
  // 500 pixels on each side. Window x therefore becomes screen x minus 500.
  Screen::FitToWindow({2000, 1000}, {1000, 1000});
  // Reaches 400 pixels past both screen edges, so the clicks on the bars, at screen x -300 and
  // 1300, lie inside its rectangle. Only the check against the screen keeps them from it.
  Image* wide = Panel(canvas, "Wide", {-400, 0}, {1400, 1000});
  Record(&wide->GetGameObject(), "wide");
  pointer.ClickInWindow({200, 500});
  pointer.ClickInWindow({1800, 500});
  EXPECT_TRUE(journal->empty()) << ::testing::PrintToString(*journal);
  // The position is not clamped to the screen: 1800 - 500 = 1300.
  EXPECT_EQ(pointer.Position(), glm::vec2(1300, 500));
  pointer.ClickInWindow({1000, 500});
  EXPECT_EQ(*journal, (Journal{"wide:down", "wide:up", "wide:click"}));
}

TEST_F(EventFixture, ADragOnTheSameObjectStillClicksAndEndsInOrder) {
  Image* item = Panel(canvas, "Item", {100, 100}, {500, 500});
  Recorder* recorder = Record(&item->GetGameObject(), "item");
  pointer.Press({200, 200});
  pointer.MoveTo({205, 200});  // under the threshold: no drag yet
  // About 32 pixels from the press, past the default threshold of 10. The same frame delivers both
  // begin and the first drag, so two moves past the threshold give one begin and two drags.
  pointer.MoveTo({230, 210});
  pointer.MoveTo({260, 220});
  pointer.Release({260, 220});
  EXPECT_EQ(*journal, (Journal{"item:down", "item:begin", "item:drag", "item:drag", "item:up", "item:click",
                               "item:end"}));
  // Drag events carry the frame's movement.
  EXPECT_EQ(recorder->events[2].delta, glm::vec2(25, 10));
  EXPECT_TRUE(recorder->events[2].dragging);
  EXPECT_EQ(recorder->events[3].position, glm::vec2(260, 220));
  EXPECT_EQ(recorder->events[3].pressPosition, glm::vec2(200, 200));
}

TEST_F(EventFixture, ReleasingOverAnotherObjectSendsUpButNoClick) {
  Image* a = Panel(canvas, "A", {0, 0}, {100, 100});
  Image* b = Panel(canvas, "B", {200, 0}, {300, 100});
  Record(&a->GetGameObject(), "a");
  auto* other = b->GetGameObject().AddComponent<ClickOnly>();
  other->journal = journal;
  pointer.Press({50, 50});
  // A single step goes past the threshold and onto B at once. Begin and drag still go to A,
  // because the drag handler was chosen at the press.
  pointer.MoveTo({250, 50});
  pointer.Release();
  EXPECT_EQ(*journal, (Journal{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));
}

TEST_F(EventFixture, EventsGoToTheFirstHandlerUpTheChain) {
  Image* button = Panel(canvas, "Button", {100, 100}, {400, 400});
  // Has no handler of its own, yet it is what the pointer hits; the search then climbs to the
  // button.
  Image* icon = Panel(&button->GetGameObject(), "Icon", {150, 150}, {250, 250});
  (void)icon;
  Record(&button->GetGameObject(), "button");
  pointer.Click({200, 200});
  EXPECT_EQ(*journal, (Journal{"button:down", "button:up", "button:click"}));
}

TEST_F(EventFixture, ADragTakenByAParentEndsThePressWithoutAClick) {
  Image* list = Panel(canvas, "List", {0, 0}, {1000, 1000});
  Image* row = Panel(&list->GetGameObject(), "Row", {100, 100}, {900, 200});
  list->GetGameObject().AddComponent<DragOnly>()->journal = journal;
  auto* clicks = row->GetGameObject().AddComponent<ClickOnly>();
  clicks->journal = journal;
  // The row only clicks, so the press goes to it as its click handler; the drag goes to the list.
  pointer.Drag({150, 150}, {150, 400}, 2);
  EXPECT_EQ(*journal, (Journal{"list:begin", "list:drag", "list:drag", "list:end"}));
  journal->clear();
  // The same row does click when no drag comes between, so the missing click above is due to the
  // drag and not to the setup.
  pointer.Click({150, 150});
  EXPECT_EQ(*journal, (Journal{"clickonly:click"}));
}

TEST_F(EventFixture, NonTargetsAndGroupsThatLetRaycastsThroughPassThePointerOn) {
  Image* below = Panel(canvas, "Below", {0, 0}, {500, 500});
  Record(&below->GetGameObject(), "below");
  // Lies above Below and has no handler. If it caught the pointer, the search up its parents would
  // find nothing and the journal would stay empty.
  Image* label = Panel(canvas, "Decoration", {0, 0}, {500, 500});
  label->SetRaycastTarget(false);
  GameObject* groupObject = GameObject::CreateUi("Group", canvas);
  groupObject->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  Image* inGroup = Panel(groupObject, "In Group", {0, 0}, {500, 500});
  Record(&inGroup->GetGameObject(), "group");
  pointer.Click({100, 100});
  EXPECT_EQ(*journal, (Journal{"below:down", "below:up", "below:click"}));
}

TEST_F(EventFixture, TheTopMostGraphicWinsAcrossCanvases) {
  Image* back = Panel(canvas, "Back", {0, 0}, {500, 500});
  // Same canvas and same rectangle as Back; being the later sibling, it is on top.
  Image* front = Panel(canvas, "Front", {0, 0}, {500, 500});
  Record(&back->GetGameObject(), "back");
  Record(&front->GetGameObject(), "front");
  GameObject* top = CanvasObject(5);
  Image* popup = Panel(top, "Popup", {0, 0}, {100, 100});
  Record(&popup->GetGameObject(), "popup");
  pointer.Click({300, 300});
  // Only here do all three panels overlap; the click at (300, 300) is outside the popup.
  pointer.Click({50, 50});
  EXPECT_EQ(*journal,
            (Journal{"front:down", "front:up", "front:click", "popup:down", "popup:up", "popup:click"}));
  auto hits = EventSystem::Current()->RaycastAll({50, 50});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject.Get(), &popup->GetGameObject());
  EXPECT_EQ(hits[1].gameObject.Get(), &front->GetGameObject());
  EXPECT_EQ(hits[2].gameObject.Get(), &back->GetGameObject());
}

TEST_F(EventFixture, AHoleInADimmingImageLetsThePointerThrough) {
  Image* button = Panel(canvas, "Button", {100, 100}, {300, 200});
  Record(&button->GetGameObject(), "button");
  GameObject* maskCanvas = CanvasObject(10);
  Image* dimmer = Panel(maskCanvas, "Dimmer", {0, 0}, {1000, 1000});
  dimmer->SetColor({0, 0, 0, 0.7f});
  Record(&dimmer->GetGameObject(), "dimmer");
  pointer.Click({150, 150});
  // Position, then size: the hole spans 90 to 310 by 90 to 210, a margin of 10 pixels around the
  // button.
  dimmer->SetHole(Rect{90, 90, 220, 120});
  pointer.Click({150, 150});  // inside the hole
  pointer.Click({500, 500});  // outside it
  EXPECT_EQ(*journal, (Journal{"dimmer:down", "dimmer:up", "dimmer:click", "button:down", "button:up",
                               "button:click", "dimmer:down", "dimmer:up", "dimmer:click"}));
}

TEST_F(EventFixture, WorldCollidersGetEventsThroughTheMainCameraAfterUi) {
  GameObject* cameraObject = GameObject::Create("Camera");
  // The camera looks along +z, so the ray through the screen's centre meets the near box at z = 0
  // and then the far one at z = 5.
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  GameObject* near = GameObject::Create("Near");
  near->AddComponent<BoxCollider>();
  Record(near, "near");
  GameObject* far = GameObject::Create("Far");
  far->GetTransform().SetPosition({0, 0, 5});
  far->GetTransform().SetLocalScale({4, 4, 4});
  far->AddComponent<BoxCollider>();
  Record(far, "far");

  auto hits = EventSystem::Current()->RaycastAll({500, 500});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), near);
  // The unit box's front face is at z = -0.5, which is 9.5 from the camera at z = -10; the
  // distance counts from the near plane, 0.3 further on.
  EXPECT_NEAR(hits[0].distance, 9.5f - 0.3f, 1e-3f);  // from the near plane to the box's front face
  EXPECT_FALSE(hits[0].isUi);

  // Steps of 20 pixels, so the first already begins the drag. The pointer is still over the near
  // box at the end, which is why a click follows.
  pointer.Drag({500, 500}, {540, 500}, 2);
  EXPECT_EQ(*journal, (Journal{"near:down", "near:begin", "near:drag", "near:drag", "near:up", "near:click",
                               "near:end"}));
  journal->clear();
  // Off the near box but on the far one.
  pointer.Click({500, 610});
  EXPECT_EQ(*journal, (Journal{"far:down", "far:up", "far:click"}));
  journal->clear();
  // UI comes first.
  Image* overlay = Panel(canvas, "Overlay", {400, 400}, {600, 600});
  Record(&overlay->GetGameObject(), "ui");
  pointer.Click({500, 500});
  EXPECT_EQ(*journal, (Journal{"ui:down", "ui:up", "ui:click"}));
}

TEST_F(EventFixture, MovesEntersAndExits) {
  Image* a = Panel(canvas, "A", {0, 0}, {100, 100});
  Image* b = Panel(canvas, "B", {200, 0}, {300, 100});
  for (auto [image, name] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
    auto* hover = image->GetGameObject().AddComponent<Hover>();
    hover->journal = journal;
    hover->name = name;
  }
  pointer.MoveTo({50, 50});
  pointer.MoveTo({60, 50});
  // Straight from one panel to the other in a single frame: the exit comes before the enter, and
  // the move goes to the new object.
  pointer.MoveTo({250, 50});
  // Nothing lies here, so B gets its exit and no one gets the move.
  pointer.MoveTo({600, 600});
  // The first frame only places the pointer; every later change of place is a move.
  EXPECT_EQ(*journal, (Journal{"a:enter", "a:move", "a:exit", "b:enter", "b:move", "b:exit"}));
}

TEST_F(EventFixture, ScrollRectTakesDragsDirectlyAndForwarded) {
  Image* view = Panel(canvas, "View", {100, 100}, {500, 500});
  auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
  scroll->SetHorizontal(false);
  // With no limits and no inertia, the content's position comes from the drags alone, so exact
  // numbers can be checked.
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  scroll->SetInertia(false);
  GameObject* contentObject = GameObject::CreateUi("Content", &view->GetGameObject());
  RectTransform* content = contentObject->GetRectTransform();
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1200});
  scroll->SetContent(content);

  // The drag begins once past the threshold, at (300, 325), and follows the pointer from there.
  pointer.Drag({300, 300}, {300, 400}, 4);
  EXPECT_NEAR(content->AnchoredPosition().y, 75, 1e-3f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);

  // A child handler forwards its drag calls, as the game's buttons do.
  PointerEventData data;
  data.position = {300, 300};
  // Called directly, so no threshold applies and the drag counts from y = 300. Moving to 250 adds
  // -50 to the 75 from before, which leaves 25.
  scroll->OnBeginDrag(data);
  data.position = {300, 250};
  scroll->OnDrag(data);
  scroll->OnEndDrag(data);
  EXPECT_NEAR(content->AnchoredPosition().y, 25, 1e-3f);
}

TEST_F(EventFixture, DisabledHandlersAndInactiveObjectsGetNothing) {
  Image* button = Panel(canvas, "Button", {0, 0}, {100, 100});
  Recorder* recorder = Record(&button->GetGameObject(), "button");
  recorder->SetEnabled(false);
  pointer.Click({50, 50});
  EXPECT_TRUE(journal->empty());
  // Enabled again so that the second click tests the inactive object alone.
  recorder->SetEnabled(true);
  button->GetGameObject().SetActive(false);
  pointer.Click({50, 50});
  EXPECT_TRUE(journal->empty());
}

}  // namespace
}  // namespace engine
