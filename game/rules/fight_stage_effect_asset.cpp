/*
 * Reads a fight modifier's label and its four effect slots, which the asset owns.
 */
#include "game/rules/fight_stage_effect_asset.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/i_hand_effect.h"
#include "game/rules/i_rune_effect.h"
#include "game/rules/i_stats_effect.h"

namespace Tessmor::Glimmerfold {

// Both are defined here, where the effect interfaces are complete types; destroying the unique_ptr
// members needs that, and the header only declares them.
FightStageEffectAsset::FightStageEffectAsset() = default;
FightStageEffectAsset::~FightStageEffectAsset() = default;

void FightStageEffectAsset::Read(engine::AssetReader& reader) {
  reader.Read("label", label_);
  reader.Polymorphic("enemyStatsEffect", enemyStatsEffect_);
  reader.Polymorphic("playerStatsEffect", playerStatsEffect_);
  reader.Polymorphic("playerHandEffect", playerHandEffect_);
  reader.Polymorphic("playerRuneEffect", playerRuneEffect_);
}

}  // namespace Tessmor::Glimmerfold
