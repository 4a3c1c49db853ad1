#include "game/rules/entity_stats.h"

#include <algorithm>

namespace Tessmor::Glimmerfold::Stages {
namespace {

// Below the minimum gives the minimum, else above the maximum gives the maximum.
float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

}  // namespace

void EntityStats::Damage(float damage) {
  const float armorBefore = armor_.Value();
  RemoveArmor(damage);
  if (damage - armorBefore > 0) RemoveHealth(damage - armorBefore);
}

void EntityStats::RemoveHealth(float value) {
  health_.SetValue(Clamp(health_.Value() - value, 0, maxHealth_.Value()));
}

void EntityStats::RemoveArmor(float value) {
  armor_.SetValue(std::max(armor_.Value() - value, 0.0f));
}

void EntityStats::ResetArmor() {
  armor_.SetValue(0);
}

}  // namespace Tessmor::Glimmerfold::Stages
