#pragma once

#include <memory>

#include "game/rules/i_hand_effect.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// A hand effect that raises the hand's multiplier by `value`.
class AddMultToHandEffect : public IHandEffect {
 public:
  // Added to the multiplier once per play.
  float value = 0;

  engine::Task<> EvaluateHand(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand) override;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
