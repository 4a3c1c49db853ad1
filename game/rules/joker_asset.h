#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/template_reference.h"
#include "engine/tasks/task.h"
#include "game/rules/rune.h"
#include "game/shell/i_has_info.h"

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}
class Player;
class ScoreInfo;
class JokerVisuals;
class IRuneEffect;
class IHandEffect;
class IStatsEffect;
class IAfterPlayerActionEffect;

// An authored joker: its texts, its visual, its price and four ordered effect lists, one per hook.
class JokerAsset : public engine::DataAsset, public IHasInfo {
 public:
  JokerAsset();
  ~JokerAsset() override;

  // The name of the joker's sprite.
  std::string icon;
  std::string label;
  // What the joker does, over several lines.
  std::string description;
  engine::TemplateReference<JokerVisuals> jokerVisuals;
  // Run for each scored rune, each followed by a 0.1 s pause.
  std::vector<std::unique_ptr<IRuneEffect>> runeEffects;
  // Run once after the hand's runes.
  std::vector<std::unique_ptr<IHandEffect>> handEffects;
  // Run on the player's stats when a fight starts.
  std::vector<std::unique_ptr<IStatsEffect>> statsEffects;
  // Run after each play.
  std::vector<std::unique_ptr<IAfterPlayerActionEffect>> afterPlayerActionEffects;
  // The price in run currency.
  int32_t costCurrency1 = 0;

  const std::string& Icon() const override { return icon; }
  const std::string& Category() const override;
  const std::string& Label() const override { return label; }
  const std::string& Description() const override { return description; }

  // Runs the rune effects in order, each followed by a 0.1 s wait in game time.
  virtual engine::Task<> EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                                      RunePtr rune) const;
  // Runs the hand effects in order, without waits.
  virtual engine::Task<> EvaluateHandCompleted(std::shared_ptr<Player> player,
                                               std::shared_ptr<ScoreInfo> hand) const;
  // Runs the stats effects in order.
  virtual engine::Task<> EvaluateStats(std::shared_ptr<Stages::EntityStats> stats) const;
  // Runs the after-play effects in order.
  virtual engine::Task<> EvaluateAfterPlayerActionEffects(std::shared_ptr<Stages::EntityStats> stats,
                                                          float damageDealt, float shield,
                                                          float health) const;

  void Read(engine::AssetReader& reader) override;
};

}  // namespace Tessmor::Glimmerfold
