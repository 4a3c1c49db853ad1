/*
 * Tests the width, pop and breathing effects of the helper, and the objects switched by a
 * selection. Each helper is configured before it activates, since activation is when it reads its
 * settings. The harness then advances time, and scales are checked at chosen moments of the
 * animations.
 */
#include "kit/ui/ui_element_helper.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/testing/harness.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/ui/ui_element_selection.h"
#include "kit/ui/ui_manager.h"

namespace Tessmor::Brackenkit {
namespace {

class UiElementHelperTest : public ::testing::Test {
 protected:
  UiElementHelperTest() {
    ServiceLocator::Clear();
    parent = engine::GameObject::CreateUi("Parent");
    parent->GetRectTransform()->SetSizeDelta({400.0f, 100.0f});
  }
  ~UiElementHelperTest() override { ServiceLocator::Clear(); }

  // Puts the element and its helper on one object under the 400-wide parent. The build scope lasts
  // until the return, so `setup` fills in the fields before the helper activates.
  UiElementHelper* MakeHelper(const std::function<void(UiElementHelper&)>& setup) {
    engine::BuildScope build;
    auto* object = engine::GameObject::CreateUi("Element", parent);
    element = object->AddComponent<UiElement>();
    auto* helper = object->AddComponent<UiElementHelper>();
    helper->uiElement = element;
    setup(*helper);
    return helper;
  }

  engine::testing::Harness harness;
  engine::GameObject* parent = nullptr;
  UiElement* element = nullptr;
};

TEST_F(UiElementHelperTest, WidthFollowsTheParentsWidth) {
  UiElementHelper* helper = MakeHelper([](UiElementHelper& h) {
    h.useSizePercentX = true;
    h.sizePercentX = 0.5f;
  });
  // 400 * 0.5, applied by activation alone; the call below then resizes at once to 400 * 0.25.
  EXPECT_FLOAT_EQ(element->RectTransform()->Size().x, 200.0f);
  helper->SetSizePercentX(0.25f);
  EXPECT_FLOAT_EQ(element->RectTransform()->Size().x, 100.0f);
  EXPECT_EQ(helper->Parent(), parent->GetRectTransform());
}

TEST_F(UiElementHelperTest, PopsOnActivationThroughTheUiManager) {
  {
    // This scope closes before the helper is made, because the helper looks for the manager only
    // while activating.
    engine::BuildScope build;
    auto* manager = engine::GameObject::Create("UiManager")->AddComponent<UiManager>();
    // The curve rises from 0 to 2 over one second, so the scale is about 1 after half a second and
    // stays at 2 once the end is passed.
    manager->popCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
  }
  MakeHelper([](UiElementHelper& h) { h.popOnEnable = true; });
  harness.RunFor(0.5);
  const float halfway = element->GetTransform().LocalScale().x;
  EXPECT_GT(halfway, 0.9f);
  EXPECT_LT(halfway, 1.1f);
  harness.RunFor(0.6);
  EXPECT_FLOAT_EQ(element->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(UiElementHelperTest, BreathesBackAndForthUntilDeactivated) {
  // The container is a sibling of the element, so it stays active when the element is switched
  // off; its scale can stop only because the helper kills the tween.
  auto* container = engine::GameObject::CreateUi("Breathing", parent)->GetRectTransform();
  MakeHelper([container](UiElementHelper& h) {
    h.breathe = true;
    h.breatheContainer = container;
  });
  EXPECT_EQ(container->LocalScale(), glm::vec3(1.0f, 1.0f, 0.0f));
  // One leg of the loop: 2 seconds up to 1.05, then 2 seconds back to 1.
  harness.RunFor(2.0);
  EXPECT_NEAR(container->LocalScale().x, 1.05f, 1e-3f);
  harness.RunFor(2.0);
  EXPECT_NEAR(container->LocalScale().x, 1.0f, 1e-3f);
  // Stops a quarter of the way into a leg, where a tween still running would visibly change the
  // scale.
  harness.RunFor(0.5);
  element->GetGameObject().SetActive(false);
  const glm::vec3 stopped = container->LocalScale();
  harness.RunFor(1.0);
  EXPECT_EQ(container->LocalScale(), stopped);
}

TEST_F(UiElementHelperTest, SelectionShowsAndHidesItsObjects) {
  auto* element = engine::GameObject::CreateUi("Selectable")->AddComponent<UiElement>();
  auto* on = engine::GameObject::Create("On");
  auto* off = engine::GameObject::Create("Off");
  {
    engine::BuildScope build;
    auto* selection = engine::GameObject::Create("Selection")->AddComponent<UiElementSelection>();
    selection->targetElement = element;
    selection->enableOnSelected.emplace_back(on);
    selection->disableOnSelected.emplace_back(off);
  }
  // Nothing has been selected yet: activation itself brings both objects into line with the
  // unselected element.
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_TRUE(off->ActiveSelf());
  element->SetSelected(true);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());
}

}  // namespace
}  // namespace Tessmor::Brackenkit
