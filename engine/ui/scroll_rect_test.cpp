/*
 * Drives a 400 by 400 scroll view through simulated drags and frame steps and checks where its
 * content ends up. The fixture builds canvas, view and content and records the published
 * positions. The content is 1000 high, so 600 units are hidden, and its anchored y runs from 0
 * with the top showing to 600 with the bottom showing. Tests set movement type or inertia before
 * dragging, since the defaults are elastic with inertia on.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
namespace {

struct ScrollFixture : ::testing::Test {
  testing::Harness harness;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<glm::vec2> values;
  DisposableBag bag;

  void SetUp() override {
    Screen::SetSize(1000, 1000);
    GameObject* canvas = GameObject::CreateUi("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* view = GameObject::CreateUi("View", canvas);
    view->GetRectTransform()->SetSizeDelta({400, 400});  // centred: 300 … 700 on screen
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* contentObject = GameObject::CreateUi("Content", view);
    content = contentObject->GetRectTransform();
    // Hung from the view's top edge by anchors and pivot, so y is 0 when the top edges meet and
    // grows as the content moves up.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    scroll->OnValueChanged().Subscribe([this](const glm::vec2& v) { values.push_back(v); }).AddTo(bag);
  }

  // One drag by `dy` screen pixels, spread over frames.
  void Drag(float dy, int frames = 4) {
    PointerEventData data;
    data.position = {500, 500};
    scroll->OnBeginDrag(data);
    for (int i = 1; i <= frames; ++i) {
      // A `dy` of 300 over 4 frames visits 575, 650, 725 and 800.
      data.position = {500, 500 + dy * float(i) / float(frames)};
      scroll->OnDrag(data);
      // Stepping between events lets the update step see each partial move, from which it derives
      // velocity and published values.
      harness.Step();
    }
    scroll->OnEndDrag(data);
  }
};

TEST_F(ScrollFixture, DraggingMovesTheContentAndReportsThePosition) {
  scroll->SetInertia(false);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // the top shows
  // Scrolls 300 of the 600 hidden units away, which leaves 0.5.
  Drag(300);
  EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back().y, 0.5f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0);
}

TEST_F(ScrollFixture, ClampedContentStopsAtItsEdge) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  // Would open a gap above the content, so it stays at 0; the pull of 900 below stops at 600.
  Drag(-200);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
  Drag(900);
  EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
}

TEST_F(ScrollFixture, ElasticContentStretchesLessThanThePullAndSpringsBack) {
  scroll->SetInertia(false);
  Drag(-200);
  float pulled = content->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200);
  // Ten times the default elasticity of 0.1 seconds, enough for the spring to settle.
  harness.RunFor(1.0);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollFixture, InertiaCarriesTheContentOnAndSlowsDown) {
  // Without edges neither spring nor clamping can disturb the glide.
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  Drag(200, 2);
  float released = content->AnchoredPosition().y;
  EXPECT_GT(scroll->Velocity().y, 0);
  harness.StepFrames(10);
  EXPECT_GT(content->AnchoredPosition().y, released);
  float speed = scroll->Velocity().y;
  harness.RunFor(3.0);
  EXPECT_LT(scroll->Velocity().y, speed);
}

}  // namespace
}  // namespace engine
