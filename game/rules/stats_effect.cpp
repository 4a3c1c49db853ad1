/*
 * Changes an entity's stats by three amounts that are read from an asset under their field names.
 */
#include "game/rules/stats_effect.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/entity_stats.h"

namespace Tessmor::Glimmerfold {

engine::Task<> StatsEffect::Apply(std::shared_ptr<Stages::EntityStats> stats) {
  if (stats) {
    // With a maximum of 100, an addition of 20 and a multiplier of 0.5 the new maximum is (100 +
    // 20) * 1.5 = 180.
    stats->MaxHealth().SetValue((stats->MaxHealth().Value() + addMaxHealth) * (maxHealthMultiplier + 1));
    stats->HandSize().SetValue(stats->HandSize().Value() + handSize);
  }
  return engine::Task<>::CompletedTask();
}

void StatsEffect::Read(engine::AssetReader& reader) {
  reader.Read("addMaxHealth", addMaxHealth);
  reader.Read("maxHealthMultiplier", maxHealthMultiplier);
  reader.Read("handSize", handSize);
}

}  // namespace Tessmor::Glimmerfold
