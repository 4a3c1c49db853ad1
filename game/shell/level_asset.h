#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/template_reference.h"
#include "game/shell/i_has_info.h"

namespace engine {
class GameObject;
}

namespace Tessmor::Glimmerfold {

class IStageSettings;

// The definition of one level: its stages in order, its texts, the enemies' multipliers and the rewards
// of its first and later wins. The save file keys completions by the asset's name.
class LevelAsset : public engine::DataAsset, public IHasInfo {
 public:
  LevelAsset();
  ~LevelAsset() override;

  // The level's stages (rooms) in order, each of its own concrete settings type.
  const std::vector<std::unique_ptr<IStageSettings>>& Stages() const { return stages_; }
  const std::string& Icon() const override { return icon_; }
  const std::string& Category() const override;
  const std::string& Label() const override { return label_; }
  const std::string& Description() const override { return description_; }
  // The backdrop that each fight stage of the level builds.
  const engine::TemplateReference<engine::GameObject>& DefaultEnvironment() const {
    return defaultEnvironment_;
  }
  // Raises every enemy's health by this share of the fight's required points.
  float EnemyHealthMultiplier() const { return enemyHealthMultiplier_; }
  // Raises every enemy hit by this share of the fight's damage.
  float EnemyDamageMultiplier() const { return enemyDamageMultiplier_; }
  const std::vector<IHasInfo*>& FirstWinRewards() const { return firstWinRewards_; }
  const std::vector<IHasInfo*>& RepeatedWinRewards() const { return repeatedWinRewards_; }

  void Read(engine::AssetReader& reader) override;

 private:
  std::vector<std::unique_ptr<IStageSettings>> stages_;
  std::string icon_;
  std::string label_;
  std::string description_;
  engine::TemplateReference<engine::GameObject> defaultEnvironment_;
  float enemyHealthMultiplier_ = 0;
  float enemyDamageMultiplier_ = 0;
  std::vector<IHasInfo*> firstWinRewards_;
  std::vector<IHasInfo*> repeatedWinRewards_;
};

}  // namespace Tessmor::Glimmerfold
