/*
 * Adds a fixed amount to the hand's multiplier before returning a completed task: 2 with a value
 * of 3 becomes 5. A null hand is left alone.
 */
#include "game/rules/add_mult_to_hand_effect.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

engine::Task<> AddMultToHandEffect::EvaluateHand(std::shared_ptr<Player> player,
                                                 std::shared_ptr<ScoreInfo> hand) {
  (void)player;
  if (hand) hand->SetMultiplier(hand->Multiplier() + value);
  return engine::Task<>::CompletedTask();
}

void AddMultToHandEffect::Read(engine::AssetReader& reader) {
  reader.Read("value", value);
}

}  // namespace Tessmor::Glimmerfold
