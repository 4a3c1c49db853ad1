#pragma once

#include <memory>

#include "game/rules/i_rune_effect.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// A rune effect that adds `value` to the score of every scored rune, whatever its symbol.
class AddPowerToSymbolEffect : public IRuneEffect {
 public:
  // The score added to each scored rune.
  float value = 0;

  engine::Task<> EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                              RunePtr rune) override;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
