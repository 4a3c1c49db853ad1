/*
 * Adds a fixed amount to the hand's multiplier on each call, so three calls with a value of 2
 * raise it by 6. The rune is not consulted.
 */
#include "game/rules/add_mult_to_symbol_effect.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

engine::Task<> AddMultToSymbolEffect::EvaluateRune(std::shared_ptr<Player> player,
                                                   std::shared_ptr<ScoreInfo> hand, RunePtr rune) {
  (void)player;
  (void)rune;
  if (hand) hand->SetMultiplier(hand->Multiplier() + value);
  return engine::Task<>::CompletedTask();
}

void AddMultToSymbolEffect::Read(engine::AssetReader& reader) {
  reader.Read("value", value);
}

}  // namespace Tessmor::Glimmerfold
