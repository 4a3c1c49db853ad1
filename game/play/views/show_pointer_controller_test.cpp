/*
 * Checks several small widgets on a canvas whose screen is half its reference size, so pixels and
 * canvas units differ and a missing conversion would show. Simulated presses and moves drive the
 * pointer, and the harness advances time for fades and pops. The remaining checks read back the
 * text and width that direct calls produce.
 */
#include "game/play/views/show_pointer_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/input/pointer_sim.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "game/play/views/pop_on_enable.h"
#include "game/play/views/resource_info_ui.h"
#include "game/play/views/ui_utils.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold {
namespace {

class SmallWidgets : public ::testing::Test {
 protected:
  SmallWidgets() {
    // Half the reference resolution set below in both directions, which makes the canvas scale 0.5
    // and keeps the aspect ratio equal, so width and height agree on the scale.
    engine::Screen::SetSize(540, 960);
    engine::BuildScope build;
    canvas = engine::GameObject::CreateUi("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    helper = canvas->AddComponent<Brackenkit::CanvasHelper>();
  }

  // Members are constructed before the constructor body runs, so the harness exists by the time
  // the canvas is built.
  engine::testing::Harness harness;
  engine::GameObject* canvas = nullptr;
  Brackenkit::CanvasHelper* helper = nullptr;
};

TEST_F(SmallWidgets, ThePointerShowsWhileHeldFollowsItAndFadesOutOnRelease) {
  ShowPointerController* controller = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* pointer = nullptr;
  {
    engine::BuildScope build;
    pointer = engine::GameObject::CreateUi("Pointer", canvas)->GetRectTransform();
    // Both anchors sit at the bottom-left corner because the converted mouse position is measured
    // from there; other anchors would shift the pointer by a constant offset.
    pointer->SetAnchorMin({0.0f, 0.0f});
    pointer->SetAnchorMax({0.0f, 0.0f});
    group = pointer->GetGameObject().AddComponent<engine::CanvasGroup>();
    controller = canvas->AddComponent<ShowPointerController>();
    controller->_pointerCanvas = helper;
    controller->_pointer = pointer;
    controller->_pointerCanvasGroup = group;
  }
  // Lets the controller start and the hide from its activation play out before the first press.
  harness.StepFrames(10);
  EXPECT_FALSE(controller->ShowingPointer());
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

  engine::testing::PointerSim sim(harness);
  sim.Press({100.0f, 200.0f});
  EXPECT_TRUE(controller->ShowingPointer());
  // 540 x 960 pixels show the 1080 x 1920 canvas: two canvas units a pixel.
  EXPECT_EQ(pointer->AnchoredPosition(), glm::vec2(200.0f, 400.0f));
  for (int i = 1; i <= 3; ++i) {
    // Each step of 10 pixels moves the pointer 20 units; the third ends at 130 pixels, which is
    // 260 units.
    sim.MoveTo({100.0f + 10.0f * i, 200.0f});
    EXPECT_EQ(pointer->AnchoredPosition(), glm::vec2(200.0f + 20.0f * i, 400.0f));
  }
  harness.RunFor(ShowPointerController::kFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

  sim.Release();
  EXPECT_FALSE(controller->ShowingPointer());
  // A pointer that still followed would go to 800, 800; it must stay at the 260, 400 of the last
  // held move.
  sim.MoveTo({400.0f, 400.0f});
  EXPECT_EQ(pointer->AnchoredPosition(), glm::vec2(260.0f, 400.0f)) << "not held: it stays";
  harness.RunFor(ShowPointerController::kFadeSeconds + 0.05);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(SmallWidgets, PopOnEnablePopsFromFullSizeEveryTimeItIsShown) {
  PopOnEnable* pop = nullptr;
  {
    engine::BuildScope build;
    auto* object = engine::GameObject::CreateUi("Popping", canvas);
    object->SetActive(false);
    pop = object->AddComponent<PopOnEnable>();
    pop->popContainer = &object->GetTransform();
  }
  engine::Transform& container = *pop->popContainer;
  // The second round shows that the pop runs on each activation and not just on the first.
  for (int shown = 0; shown < 2; ++shown) {
    // A leftover small scale must not affect the pop. A quarter of the way in the scale is already
    // above 1, so the pop starts from full size and not from 0.2.
    container.SetLocalScale(glm::vec3(0.2f));
    pop->GetGameObject().SetActive(true);
    harness.Step(PopOnEnable::kSeconds * 0.25);
    EXPECT_GT(container.LocalScale().x, 1.0f) << shown;
    harness.RunFor(PopOnEnable::kSeconds);
    EXPECT_FLOAT_EQ(container.LocalScale().x, 1.0f) << shown;
    pop->GetGameObject().SetActive(false);
  }
}

TEST_F(SmallWidgets, ResourceInfoShowsAPlainNumberAndUIUtilsSizesFromTheParentWidth) {
  ResourceInfoUI* info = nullptr;
  engine::RectTransform* child = nullptr;
  {
    engine::BuildScope build;
    auto* object = engine::GameObject::CreateUi("Resource", canvas);
    info = object->AddComponent<ResourceInfoUI>();
    info->text = engine::GameObject::CreateUi("Text", object)->AddComponent<engine::Text>();
    info->icon = engine::GameObject::CreateUi("Icon", object)->AddComponent<engine::Image>();
    auto* parent = engine::GameObject::CreateUi("Parent", canvas)->GetRectTransform();
    parent->SetSizeDelta({800.0f, 100.0f});
    child = engine::GameObject::CreateUi("Child", &parent->GetGameObject())->GetRectTransform();
  }
  // Covers zero, a negative number and one large enough to reveal digit grouping, which must not
  // appear.
  for (int32_t value : {0, 7, -12, 1234567}) {
    info->SetValue(value);
    EXPECT_EQ(info->text->GetText(), std::to_string(value));
  }
  UIUtils::SetSizeFromParentX(*child, 0.25f);
  EXPECT_FLOAT_EQ(child->GetRect().width, 200.0f);
  // The factor applies to the parent's 800 and not to the child's current 200, so repeated calls
  // do not compound.
  UIUtils::SetSizeFromParentX(*child, 1.0f);
  EXPECT_FLOAT_EQ(child->GetRect().width, 800.0f);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
