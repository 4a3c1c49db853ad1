/*
 * Checks the stats panel on real UI objects, with the harness moving time forward for the bar
 * tweens. Each test that binds builds a stats object, hands it to the panel and then changes
 * single values, so what the widgets show comes from the panel's subscriptions. The cases cover
 * number formats, bar timing, the armour box, a zero or changed maximum, and the end of a binding.
 */
#include "game/play/fighters/entity_stats_ui.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/testing/harness.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/entity_stats.h"

namespace Tessmor::Glimmerfold {
namespace {

using Stages::EntityStats;

class EntityStatsUITest : public ::testing::Test {
 protected:
  // Wires up only the parts that the update methods touch; `healthContainer` and `canvasGroup`
  // stay empty.
  EntityStatsUITest() {
    auto* root = engine::GameObject::CreateUi("Panel");
    panel = root->AddComponent<EntityStatsUI>();
    panel->label = engine::GameObject::CreateUi("Label", root)->AddComponent<engine::Text>();
    panel->healthFill = Fill("Fill", root);
    panel->healthFillDelay = Fill("Trail", root);
    auto* armor = engine::GameObject::CreateUi("Armor", root);
    panel->armorContainer = armor->GetRectTransform();
    panel->armorText = engine::GameObject::CreateUi("ArmorText", armor)->AddComponent<engine::Text>();
    panel->healthText = engine::GameObject::CreateUi("HealthText", root)->AddComponent<engine::Text>();
  }

  // The bar starts full, so a move towards a lower target can be seen from the first change.
  static engine::Image* Fill(const char* name, engine::GameObject* parent) {
    auto* image = engine::GameObject::CreateUi(name, parent)->AddComponent<engine::Image>();
    image->SetType(engine::ImageType::Filled);
    image->SetFillAmount(1.0f);
    return image;
  }

  std::shared_ptr<EntityStats> Stats(float max, float health, float armor = 0, std::string name = "Slime") {
    auto stats = std::make_shared<EntityStats>();
    stats->MaxHealth().SetValue(max);
    stats->Health().SetValue(health);
    stats->Armor().SetValue(armor);
    stats->Label().SetValue(std::move(name));
    return stats;
  }

  const std::string& HealthText() const { return panel->healthText->GetText(); }
  bool ArmorShown() const { return panel->armorContainer->GetGameObject().ActiveSelf(); }

  // As a member, the harness is constructed before the constructor's body creates the UI objects.
  engine::testing::Harness harness;
  EntityStatsUI* panel = nullptr;
};

TEST_F(EntityStatsUITest, StatsAreWrittenRoundedToOneDecimal) {
  struct Case {
    float value;
    const char* text;
  };
  // 12.25 is exact in binary and so a true tie between 12.2 and 12.3; the even digit is expected.
  const Case cases[] = {{187.46f, "187.5"}, {200.0f, "200"}, {0.04f, "0"}, {12.25f, "12.2"}, {0.1f, "0.1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EntityStatsUI::FormatStat(c.value), c.text);
  }
}

TEST_F(EntityStatsUITest, BindingShowsTheStatsAndBothBarsFollowTheHealth) {
  auto stats = Stats(200.0f, 200.0f, 0.0f, "Gate Slime");
  panel->Set(stats);
  EXPECT_EQ(panel->label->GetText(), "Gate Slime");
  EXPECT_EQ(HealthText(), "200");
  EXPECT_FALSE(ArmorShown());

  stats->Health().SetValue(187.46f);
  EXPECT_EQ(HealthText(), "187.5");
  const float target = 187.46f / 200.0f;
  // The quick bar is there after 0.2 s; the trailing one has not moved yet and catches up by 0.6 s.
  harness.RunFor(0.21);
  EXPECT_NEAR(panel->healthFill->FillAmount(), target, 1e-4f);
  EXPECT_NEAR(panel->healthFillDelay->FillAmount(), 1.0f, 2e-3f);
  harness.RunFor(0.2);
  // About 0.41 s after the change the trail is some 0.21 s into its 0.4 s, roughly half-way
  // between full and the target.
  float trail = panel->healthFillDelay->FillAmount();
  EXPECT_LT(trail, 1.0f);
  EXPECT_GT(trail, target);
  harness.RunFor(0.25);
  EXPECT_NEAR(panel->healthFillDelay->FillAmount(), target, 1e-4f);
}

TEST_F(EntityStatsUITest, TheTrailingBarEasesInOutCubic) {
  auto stats = Stats(100.0f, 100.0f);
  panel->Set(stats);
  // The trail tween from binding lasts 0.6 s and is still running here, but it goes from full to
  // full, and the health change below kills it.
  harness.RunFor(0.5);
  stats->Health().SetValue(0.0f);
  // Half-way through its 0.4 s, after its 0.2 s delay, an in-out cubic stands at one half.
  harness.RunFor(0.4 - 1e-3);
  // The curve is steepest here, with a slope of 3, so the tolerance of 0.06 allows about 0.02 of
  // the duration, or 8 ms of timing error.
  EXPECT_NEAR(panel->healthFillDelay->FillAmount(), 1.0f - engine::EaseValue(engine::Ease::InOutCubic, 0.5f), 0.06f);
}

TEST_F(EntityStatsUITest, ArmourShowsOnlyAboveZero) {
  auto stats = Stats(100.0f, 100.0f, 5.0f);
  panel->Set(stats);
  EXPECT_TRUE(ArmorShown());
  EXPECT_EQ(panel->armorText->GetText(), "5");
  stats->Armor().SetValue(0.04f);
  EXPECT_TRUE(ArmorShown());
  EXPECT_EQ(panel->armorText->GetText(), "0");
  stats->Armor().SetValue(0.0f);
  EXPECT_FALSE(ArmorShown());
}

TEST_F(EntityStatsUITest, AZeroMaximumFillsNothingAndANewMaximumShowsTheHealthUnrounded) {
  auto stats = Stats(0.0f, 33.333f);
  panel->Set(stats);
  // Longer than the trail's 0.6 s in total, so both bars have finished falling from full to 0.
  harness.RunFor(0.7);
  EXPECT_FLOAT_EQ(panel->healthFill->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(panel->healthFillDelay->FillAmount(), 0.0f);
  EXPECT_EQ(HealthText(), "33.3");
  // 33.333 of 50 would fill two thirds, but only a health change moves the bars.
  stats->MaxHealth().SetValue(50.0f);
  EXPECT_EQ(HealthText(), "33.333") << "a new maximum rewrites the number unrounded";
  EXPECT_FLOAT_EQ(panel->healthFill->FillAmount(), 0.0f) << "and leaves the bars alone";
  stats->Health().SetValue(12.25f);
  EXPECT_EQ(HealthText(), "12.2") << "a health change rounds again";
}

// A new maximum writes the current health in plain decimal form: the shortest text that reads back as
// the same float, with no exponent and no trailing zeros.
TEST_F(EntityStatsUITest, ANewMaximumWritesTheHealthInPlainDecimalForm) {
  struct Case {
    float health;
    const char* text;
  };
  // The third of 100 needs eight digits to read back as the same float, while 1.0e-5 and 2.5e7 are
  // sizes that general float formatting often writes with an exponent.
  const Case cases[] = {{100.0f / 3.0f, "33.333332"},
                        {200.0f, "200"},
                        {187.46f, "187.46"},
                        {0.1f, "0.1"},
                        {12.25f, "12.25"},
                        {0.0f, "0"},
                        {1.0e-5f, "0.00001"},
                        {2.5e7f, "25000000"},
                        {-0.5f, "-0.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto stats = Stats(300.0f, c.health);
    panel->Set(stats);
    // Binding leaves the rounded text in place, so the maximum has to change before the unrounded
    // form appears.
    stats->MaxHealth().SetValue(400.0f);
    EXPECT_EQ(HealthText(), c.text);
    EXPECT_EQ(std::stof(HealthText()), c.health) << "reads back as the same float";
  }
}

TEST_F(EntityStatsUITest, RebindingStopsTheOldStatsAndDeactivationStopsAll) {
  auto first = Stats(100.0f, 100.0f, 0.0f, "First");
  auto second = Stats(80.0f, 40.0f, 0.0f, "Second");
  panel->Set(first);
  panel->Set(second);
  // Each of these would show if the first binding were still alive; the armour of 9 would even
  // open the box.
  first->Health().SetValue(10.0f);
  first->Label().SetValue("Stale");
  first->Armor().SetValue(9.0f);
  EXPECT_EQ(HealthText(), "40");
  EXPECT_EQ(panel->label->GetText(), "Second");
  EXPECT_FALSE(ArmorShown());

  panel->GetGameObject().SetActive(false);
  // Deactivation has cleared the subscriptions, so the text keeps the 40 written at binding.
  second->Health().SetValue(1.0f);
  EXPECT_EQ(HealthText(), "40");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
