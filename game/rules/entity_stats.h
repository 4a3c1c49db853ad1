#pragma once

#include <cstdint>
#include <string>

#include "engine/rx/reactive_property.h"

namespace Tessmor::Glimmerfold::Stages {

// A fighter's observable stats: health, maximum health, armour, hand size and name. Armour absorbs
// damage before health does.
class EntityStats {
 public:
  EntityStats() = default;
  EntityStats(const EntityStats&) = delete;
  EntityStats& operator=(const EntityStats&) = delete;

  engine::ReactiveProperty<float>& MaxHealth() { return maxHealth_; }
  const engine::ReactiveProperty<float>& MaxHealth() const { return maxHealth_; }
  engine::ReactiveProperty<float>& Health() { return health_; }
  const engine::ReactiveProperty<float>& Health() const { return health_; }
  engine::ReactiveProperty<float>& Armor() { return armor_; }
  const engine::ReactiveProperty<float>& Armor() const { return armor_; }
  // The size up to which the player draws.
  engine::ReactiveProperty<int32_t>& HandSize() { return handSize_; }
  const engine::ReactiveProperty<int32_t>& HandSize() const { return handSize_; }
  // The fighter's name on its stats panel.
  engine::ReactiveProperty<std::string>& Label() { return label_; }
  const engine::ReactiveProperty<std::string>& Label() const { return label_; }

  // A hit: armour takes it first, health the rest.
  void Damage(float damage);
  // Health less `value`, kept within 0 … MaxHealth; a negative value heals.
  void RemoveHealth(float value);
  // Armour less `value`, never below 0.
  void RemoveArmor(float value);
  void ResetArmor();

 private:
  engine::ReactiveProperty<float> maxHealth_{0.0f};
  engine::ReactiveProperty<float> health_{0.0f};
  engine::ReactiveProperty<float> armor_{0.0f};
  engine::ReactiveProperty<int32_t> handSize_{0};
  engine::ReactiveProperty<std::string> label_{std::string()};
};

}  // namespace Tessmor::Glimmerfold::Stages
