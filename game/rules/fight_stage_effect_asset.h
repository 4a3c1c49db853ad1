#pragma once

#include <memory>
#include <string>

#include "engine/assets/data_asset.h"

namespace Tessmor::Glimmerfold {

class IStatsEffect;
class IHandEffect;
class IRuneEffect;

// An authored modifier of one fight: stats effects for the enemy and for the player when it starts.
class FightStageEffectAsset : public engine::DataAsset {
 public:
  FightStageEffectAsset();
  ~FightStageEffectAsset() override;

  // A name for the modifier; nothing reads it.
  const std::string& Label() const { return label_; }
  // Applied to the enemy's stats when the fight starts, or nullptr.
  IStatsEffect* EnemyStatsEffect() const { return enemyStatsEffect_.get(); }
  // Applied to the player's stats when the fight starts, or nullptr.
  IStatsEffect* PlayerStatsEffect() const { return playerStatsEffect_.get(); }
  // Authored; nothing runs it.
  IHandEffect* PlayerHandEffect() const { return playerHandEffect_.get(); }
  // Authored; nothing runs it.
  IRuneEffect* PlayerRuneEffect() const { return playerRuneEffect_.get(); }

  void Read(engine::AssetReader& reader) override;

 private:
  std::string label_;
  std::unique_ptr<IStatsEffect> enemyStatsEffect_;
  std::unique_ptr<IStatsEffect> playerStatsEffect_;
  std::unique_ptr<IHandEffect> playerHandEffect_;
  std::unique_ptr<IRuneEffect> playerRuneEffect_;
};

}  // namespace Tessmor::Glimmerfold
