#pragma once

#include <cstdint>
#include <memory>

#include "game/rules/i_stats_effect.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// A stats effect that raises the maximum health (added, then multiplied) and the hand size; health stays.
class StatsEffect : public IStatsEffect {
 public:
  // Added to the maximum health first.
  float addMaxHealth = 0;
  // The raised maximum is multiplied by this plus 1.
  float maxHealthMultiplier = 0;
  // Added to the hand size.
  int32_t handSize = 0;

  engine::Task<> Apply(std::shared_ptr<Stages::EntityStats> stats) override;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
