/*
 * Forwards the rune and a fixed amount to the hand's AddScore before returning a completed task.
 * With a null hand nothing is added.
 */
#include "game/rules/add_power_to_symbol_effect.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

engine::Task<> AddPowerToSymbolEffect::EvaluateRune(std::shared_ptr<Player> player,
                                                    std::shared_ptr<ScoreInfo> hand, RunePtr rune) {
  (void)player;
  if (hand) hand->AddScore(rune, value);
  return engine::Task<>::CompletedTask();
}

void AddPowerToSymbolEffect::Read(engine::AssetReader& reader) {
  reader.Read("value", value);
}

}  // namespace Tessmor::Glimmerfold
