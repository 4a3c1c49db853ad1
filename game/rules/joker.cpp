/*
 * Wraps an authored asset as a joker in play: the price is copied at construction, the hooks
 * forward to the asset, and visuals come from the level pool. A null asset is allowed: such a
 * joker costs 0, its hooks finish at once and it has no visuals. The asset is held by raw pointer,
 * so it must outlive both the joker and the tasks its hooks return.
 */
#include "game/rules/joker.h"

#include "game/rules/entity_stats.h"
#include "game/rules/joker_asset.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

Joker::Joker(const JokerAsset* asset) : asset(asset), costCurrency1(asset ? asset->costCurrency1 : 0) {}

// The asset's hooks are handed on as they are: awaiting one is awaiting the asset's.
engine::Task<> Joker::EvaluateStatsEffects(std::shared_ptr<Stages::EntityStats> stats) {
  // A completed task rather than an empty one, so the caller can await it without a check.
  if (!asset) return engine::Task<>::CompletedTask();
  return asset->EvaluateStats(std::move(stats));
}

engine::Task<> Joker::EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                                   RunePtr rune) {
  if (!asset) return engine::Task<>::CompletedTask();
  return asset->EvaluateRune(std::move(player), std::move(hand), std::move(rune));
}

engine::Task<> Joker::EvaluateHandCompleted(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand) {
  if (!asset) return engine::Task<>::CompletedTask();
  return asset->EvaluateHandCompleted(std::move(player), std::move(hand));
}

engine::Task<> Joker::EvaluateAfterPlayerActionEffects(std::shared_ptr<Stages::EntityStats> stats,
                                                       float damageDealt, float shield, float health) {
  if (!asset) return engine::Task<>::CompletedTask();
  return asset->EvaluateAfterPlayerActionEffects(std::move(stats), damageDealt, shield, health);
}

IVisuals* Joker::CreateVisuals() {
  if (!asset) return nullptr;
  IVisuals* visuals = TakeFromLevelPool(asset->jokerVisuals.Asset());
  if (!visuals) return nullptr;
  return visuals->SetOwner(Self());
}

}  // namespace Tessmor::Glimmerfold
