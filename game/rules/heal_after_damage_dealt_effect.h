#pragma once

#include <memory>

#include "game/rules/i_after_player_action_effect.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// An after-play effect that heals the player by a share of the damage the play dealt, past the maximum if
// need be.
class HealAfterDamageDealtEffect : public IAfterPlayerActionEffect {
 public:
  // The share of the damage dealt that heals (0.1 heals a tenth).
  float healPercentage = 0;

  engine::Task<> Apply(std::shared_ptr<Stages::EntityStats> stats, float damageDealt, float shield,
                       float health) override;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
