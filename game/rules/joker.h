#pragma once

#include <cstdint>
#include <memory>

#include "engine/tasks/task.h"
#include "game/rules/rune.h"
#include "game/rules/visuals_owner.h"

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}
class JokerAsset;
class Player;
class ScoreInfo;

// A joker offered in a shop or owned by the player: its asset, its price and its visual. Two jokers made
// from one asset are different jokers.
class Joker : public VisualsOwner {
 public:
  explicit Joker(const JokerAsset* asset);

  const JokerAsset* const asset;
  // The price, copied from the asset.
  int32_t costCurrency1 = 0;

  engine::Task<> EvaluateStatsEffects(std::shared_ptr<Stages::EntityStats> stats);
  engine::Task<> EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand, RunePtr rune);
  engine::Task<> EvaluateHandCompleted(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand);
  engine::Task<> EvaluateAfterPlayerActionEffects(std::shared_ptr<Stages::EntityStats> stats,
                                                  float damageDealt, float shield, float health);

 protected:
  IVisuals* CreateVisuals() override;
};

}  // namespace Tessmor::Glimmerfold
