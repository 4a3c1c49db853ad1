/*
 * Implements comparison, hashing and field-by-field arithmetic for a character's stats. All
 * operators go through one helper that applies an operation to each pair of fields, while equality
 * and hashing share one view of special float values.
 */
#include "kit/util/character_stats.h"

#include <cmath>
#include <functional>

namespace Tessmor::Brackenkit {
namespace {

// Plain == is false for two NaNs, so stats holding one would not even equal themselves and could
// not be found again as a hash key.
bool Same(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// A float's hash that agrees with Same: every NaN hashes alike, and so do 0 and -0.
size_t HashOf(float value) {
  if (std::isnan(value)) return 0x7fc00000u;
  if (value == 0.0f) return 0;
  return std::hash<float>()(value);
}

// The result is filled by position, so this order must match the declaration order of the fields
// in the struct.
template <class Op>
CharacterStats Combine(const CharacterStats& a, const CharacterStats& b, Op op) {
  return {op(a.maxHealth, b.maxHealth),    op(a.damage, b.damage), op(a.defense, b.defense),
          op(a.critical, b.critical),      op(a.dodge, b.dodge),   op(a.luck, b.luck),
          op(a.pierce, b.pierce),          op(a.health, b.health), op(a.armor, b.armor),
          op(a.attackSpeed, b.attackSpeed)};
}

}  // namespace

bool CharacterStats::Equals(const CharacterStats& o) const {
  return Same(maxHealth, o.maxHealth) && Same(damage, o.damage) && Same(defense, o.defense) &&
         Same(critical, o.critical) && Same(dodge, o.dodge) && Same(luck, o.luck) && Same(pierce, o.pierce) &&
         Same(health, o.health) && Same(armor, o.armor);
}

// Every field hashed here is also compared by Equals, so equal stats hash alike. Adding a field
// that Equals ignores would break that.
size_t CharacterStats::GetHashCode() const {
  size_t hash = 17;
  for (float field : {maxHealth, health, armor, damage, defense, critical, dodge})
    hash = hash * 31 + HashOf(field);
  return hash;
}

CharacterStats operator+(const CharacterStats& a, const CharacterStats& b) {
  return Combine(a, b, std::plus<>());
}
CharacterStats operator-(const CharacterStats& a, const CharacterStats& b) {
  return Combine(a, b, std::minus<>());
}
CharacterStats operator*(const CharacterStats& a, const CharacterStats& b) {
  return Combine(a, b, std::multiplies<>());
}
CharacterStats operator/(const CharacterStats& a, const CharacterStats& b) {
  return Combine(a, b, std::divides<>());
}
// Combine needs two operands, so a is passed twice and the second value is ignored.
CharacterStats operator*(const CharacterStats& a, float factor) {
  return Combine(a, a, [factor](float x, float) { return x * factor; });
}

}  // namespace Tessmor::Brackenkit
