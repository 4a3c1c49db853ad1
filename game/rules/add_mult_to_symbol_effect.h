#pragma once

#include <memory>

#include "game/rules/i_rune_effect.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// A rune effect that raises the hand's multiplier by `value` once for every scored rune, whatever its symbol.
class AddMultToSymbolEffect : public IRuneEffect {
 public:
  // Added to the multiplier per scored rune.
  float value = 0;

  engine::Task<> EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                              RunePtr rune) override;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
