#pragma once

#include <cstddef>
#include <functional>

namespace Tessmor::Brackenkit {

// Ten stats of a character with field-by-field arithmetic.
struct CharacterStats {
  float maxHealth = 0.0f;
  float damage = 0.0f;
  float defense = 0.0f;
  float critical = 0.0f;
  float dodge = 0.0f;
  float luck = 0.0f;
  float pierce = 0.0f;
  float health = 0.0f;
  float armor = 0.0f;
  float attackSpeed = 0.0f;

  // Every field but attackSpeed equal; two not-a-number values count as equal.
  bool Equals(const CharacterStats& other) const;
  // Combined from maxHealth, health, armor, damage, defense, critical and dodge.
  size_t GetHashCode() const;

  bool operator==(const CharacterStats& other) const { return Equals(other); }

  friend CharacterStats operator+(const CharacterStats& a, const CharacterStats& b);
  friend CharacterStats operator-(const CharacterStats& a, const CharacterStats& b);
  friend CharacterStats operator*(const CharacterStats& a, const CharacterStats& b);
  friend CharacterStats operator/(const CharacterStats& a, const CharacterStats& b);
  friend CharacterStats operator*(const CharacterStats& a, float factor);
};

}  // namespace Tessmor::Brackenkit

template <>
struct std::hash<Tessmor::Brackenkit::CharacterStats> {
  size_t operator()(const Tessmor::Brackenkit::CharacterStats& stats) const { return stats.GetHashCode(); }
};
