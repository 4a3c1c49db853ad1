/*
 * Checks the arithmetic of a fighter's stats and the values their observers receive. The first
 * test runs a table of cases, each on fresh stats: it sets the starting values, performs one
 * operation and compares health and armour. The second test follows health through a subscription.
 */
#include "game/rules/entity_stats.h"

#include <gtest/gtest.h>

namespace Tessmor::Glimmerfold::Stages {
namespace {

TEST(EntityStatsTest, DamageHealAndArmourFollowTheirRules) {
  struct Case {
    const char* title;
    float maxHealth, health, armor;
    enum { Damage, RemoveHealth, RemoveArmor, ResetArmor } operation;
    float value;
    float health_after, armor_after;
  };
  // In the first row, a hit of 30 on 20 armour leaves 10 for health, so 100 becomes 90. In the
  // healing row, 180 + 50 = 230 is cut to the maximum of 200.
  const Case cases[] = {
      {"armour takes the hit first, health the rest", 200, 100, 20, Case::Damage, 30, 90, 0},
      {"a hit smaller than the armour spares health", 200, 100, 20, Case::Damage, 10, 100, 10},
      {"a hit equal to the armour spares health", 200, 100, 20, Case::Damage, 20, 100, 0},
      {"health stops at 0", 200, 100, 0, Case::Damage, 300, 0, 0},
      {"a negative removal heals up to the maximum", 200, 180, 0, Case::RemoveHealth, -50, 200, 0},
      {"a removal lowers health", 200, 180, 5, Case::RemoveHealth, 30, 150, 5},
      {"armour never goes below 0", 200, 100, 3, Case::RemoveArmor, 5, 100, 0},
      {"armour is reset", 200, 100, 40, Case::ResetArmor, 0, 100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EntityStats stats;
    stats.MaxHealth().SetValue(c.maxHealth);
    stats.Health().SetValue(c.health);
    stats.Armor().SetValue(c.armor);
    switch (c.operation) {
      case Case::Damage:
        stats.Damage(c.value);
        break;
      case Case::RemoveHealth:
        stats.RemoveHealth(c.value);
        break;
      case Case::RemoveArmor:
        stats.RemoveArmor(c.value);
        break;
      case Case::ResetArmor:
        stats.ResetArmor();
        break;
    }
    // Exact comparison of floats works because the table uses small whole numbers, which a float
    // represents exactly.
    EXPECT_EQ(stats.Health().Value(), c.health_after);
    EXPECT_EQ(stats.Armor().Value(), c.armor_after);
  }
}

TEST(EntityStatsTest, StartsEmptyAndPublishesChanges) {
  EntityStats stats;
  EXPECT_EQ(stats.MaxHealth().Value(), 0);
  EXPECT_EQ(stats.HandSize().Value(), 0);
  EXPECT_EQ(stats.Label().Value(), "");
  std::vector<float> seen;
  auto subscription = stats.Health().Subscribe([&](float health) { seen.push_back(health); });
  // The maximum has to be set before the hit: while it is 0, the clamp would take health to 0
  // instead of 70.
  stats.MaxHealth().SetValue(100);
  stats.Health().SetValue(100);
  stats.Damage(30);
  // The leading 0 is the value delivered on subscribing. Changing the maximum adds no entry.
  EXPECT_EQ(seen, (std::vector<float>{0, 100, 70}));
  subscription.Dispose();
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::Stages
