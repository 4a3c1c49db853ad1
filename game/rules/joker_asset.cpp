/*
 * Runs a joker's effects and reads them from content. Each hook walks its own list in order and
 * awaits one effect before starting the next, so a later effect sees what an earlier one changed,
 * and an exception leaves the rest unrun. The hooks are coroutines that read the lists as they go,
 * so the asset must stay alive and its lists unchanged until the task is done.
 */
#include "game/rules/joker_asset.h"

#include "engine/assets/asset_reader.h"
#include "engine/tasks/awaitables.h"
#include "game/rules/entity_stats.h"
#include "game/rules/i_after_player_action_effect.h"
#include "game/rules/i_hand_effect.h"
#include "game/rules/i_rune_effect.h"
#include "game/rules/i_stats_effect.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

// Defined here, where the effect types are complete: the header only forward-declares them, and
// destroying the unique_ptr lists needs the full types.
JokerAsset::JokerAsset() = default;
JokerAsset::~JokerAsset() = default;

const std::string& JokerAsset::Category() const {
  // Static because a reference to it is returned.
  static const std::string category = "Joker";
  return category;
}

engine::Task<> JokerAsset::EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                                        RunePtr rune) const {
  for (const auto& effect : runeEffects) {
    co_await effect->EvaluateRune(player, hand, rune);
    // The wait also follows the last effect, so three effects take about 0.3 s.
    co_await engine::Delay(0.1);
  }
}

engine::Task<> JokerAsset::EvaluateHandCompleted(std::shared_ptr<Player> player,
                                                 std::shared_ptr<ScoreInfo> hand) const {
  for (const auto& effect : handEffects) co_await effect->EvaluateHand(player, hand);
}

engine::Task<> JokerAsset::EvaluateStats(std::shared_ptr<Stages::EntityStats> stats) const {
  for (const auto& effect : statsEffects) co_await effect->Apply(stats);
}

engine::Task<> JokerAsset::EvaluateAfterPlayerActionEffects(std::shared_ptr<Stages::EntityStats> stats,
                                                            float damageDealt, float shield,
                                                            float health) const {
  for (const auto& effect : afterPlayerActionEffects)
    co_await effect->Apply(stats, damageDealt, shield, health);
}

void JokerAsset::Read(engine::AssetReader& reader) {
  reader.Read("icon", icon);
  reader.Read("label", label, engine::Need::Required);
  reader.Read("description", description);
  reader.Read("jokerVisuals", jokerVisuals);
  reader.PolymorphicList("runeEffects", runeEffects);
  reader.PolymorphicList("handEffects", handEffects);
  reader.PolymorphicList("statsEffects", statsEffects);
  reader.PolymorphicList("afterPlayerActionEffects", afterPlayerActionEffects);
  reader.Read("costCurrency1", costCurrency1);
}

}  // namespace Tessmor::Glimmerfold
