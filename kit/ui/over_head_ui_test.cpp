/*
 * Tests the overhead bar on a small hierarchy built in code, driving its setters and reading back
 * images, label and active flags. Visibility and armour can be checked right after a call, while
 * the lagging fill needs harness time to pass before it settles.
 */
#include "kit/ui/over_head_ui.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Brackenkit {
namespace {

class OverHeadUITest : public ::testing::Test {
 protected:
  OverHeadUITest() {
    ServiceLocator::Clear();
    // The parts are assigned while this scope is open; the bar activates when it closes at the end
    // of the constructor, so the first Set already finds them.
    engine::BuildScope build;
    auto* root = engine::GameObject::CreateUi("Bar");
    bar = root->AddComponent<OverHeadUI>();
    auto* health = engine::GameObject::CreateUi("Health", root);
    bar->healthBar = health->GetRectTransform();
    bar->fillImage = engine::GameObject::CreateUi("Fill", health)->AddComponent<engine::Image>();
    bar->tweenImage = engine::GameObject::CreateUi("Lag", health)->AddComponent<engine::Image>();
    bar->armorPart = engine::GameObject::CreateUi("Armor", root);
    bar->armorText =
        engine::GameObject::CreateUi("ArmorText", bar->armorPart.Get())->AddComponent<engine::Text>();
  }
  bool BarShown() const { return bar->healthBar->GetGameObject().ActiveSelf(); }

  engine::testing::Harness harness;
  OverHeadUI* bar = nullptr;
};

TEST_F(OverHeadUITest, TheBarShowsOnlyStrictlyBetweenEmptyAndFull) {
  EXPECT_FALSE(BarShown());  // activated full
  struct Case {
    float set;
    float stored;
    bool shown;
  };
  // The last two inputs lie outside the range: 1.5 is stored as 1 and -2 as 0, which puts both on
  // a hidden end.
  for (const Case& c : {Case{0.5f, 0.5f, true}, Case{1.0f, 1.0f, false}, Case{0.0f, 0.0f, false},
                        Case{1.5f, 1.0f, false}, Case{-2.0f, 0.0f, false}}) {
    SCOPED_TRACE(c.set);
    bar->Set(c.set);
    EXPECT_FLOAT_EQ(bar->value, c.stored);
    EXPECT_EQ(BarShown(), c.shown);
  }
}

TEST_F(OverHeadUITest, TheLaggingFillFollowsOverAFifthOfASecond) {
  bar->Set(0.25f);
  EXPECT_FLOAT_EQ(bar->fillImage->FillAmount(), 0.25f);
  harness.Step();
  const float between = bar->tweenImage->FillAmount();
  // One frame is shorter than the 0.2 s tween, so the fill is still on its way from 1 down to
  // 0.25.
  EXPECT_GT(between, 0.25f);
  EXPECT_LT(between, 1.0f);
  harness.RunFor(0.2);
  EXPECT_FLOAT_EQ(bar->tweenImage->FillAmount(), 0.25f);
}

TEST_F(OverHeadUITest, ArmourRoundsHalvesToEvenAndShowsOnlyAboveZero) {
  struct Case {
    float armor;
    const char* text;
    bool shown;
  };
  // 2.5 and 3.5 are exact in a float and therefore true ties, going to 2 and 4. At -1 the label is
  // still written although the part is hidden.
  for (const Case& c : {Case{2.5f, "2", true}, Case{3.5f, "4", true}, Case{0.0f, "0", false},
                        Case{-1.0f, "-1", false}, Case{7.4f, "7", true}}) {
    SCOPED_TRACE(c.armor);
    bar->SetArmor(c.armor);
    EXPECT_EQ(bar->armorText->GetText(), c.text);
    EXPECT_EQ(bar->armorPart->ActiveSelf(), c.shown);
  }
}

}  // namespace
}  // namespace Tessmor::Brackenkit
