#pragma once

#include <cstdint>

#include "engine/assets/template_reference.h"
#include "game/play/stages/stage_settings.h"

namespace Tessmor::Glimmerfold {

class GameEntity;
class FightStageEffectAsset;

// The settings of a fight: the enemy, its health and its hits, and an optional modifier.
class FightStageSettings : public StageSettings {
 public:
  // The base of the enemy's maximum health.
  int32_t requiredPoints = 0;
  // The enemy character.
  engine::TemplateReference<GameEntity> enemyPrefab;
  // The base damage of each enemy hit.
  float damage = 50;
  // Stats effects applied when the fight starts; may be empty.
  FightStageEffectAsset* effectAsset = nullptr;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
