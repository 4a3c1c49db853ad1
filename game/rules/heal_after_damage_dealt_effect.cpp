/*
 * Heals by a share of the damage dealt, finishing before the returned task is handed back.
 */
#include "game/rules/heal_after_damage_dealt_effect.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/entity_stats.h"

namespace Tessmor::Glimmerfold {

engine::Task<> HealAfterDamageDealtEffect::Apply(std::shared_ptr<Stages::EntityStats> stats,
                                                 float damageDealt, float shield, float health) {
  (void)shield;
  (void)health;
  // Sets health directly, without the clamp in RemoveHealth: 95 health, 100 damage and a share of
  // 0.1 give 105.
  if (stats) stats->Health().SetValue(stats->Health().Value() + damageDealt * healPercentage);
  return engine::Task<>::CompletedTask();
}

void HealAfterDamageDealtEffect::Read(engine::AssetReader& reader) {
  reader.Read("healPercentage", healPercentage);
}

}  // namespace Tessmor::Glimmerfold
