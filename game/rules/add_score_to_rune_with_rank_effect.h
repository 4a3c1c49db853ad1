#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/rules/i_rune_effect.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

class RankAsset;

// A rune effect that adds `score` to a scored rune whose rank is one of `ranks`.
class AddScoreToRuneWithRankEffect : public IRuneEffect {
 public:
  // Added to the score of a rune of a listed rank.
  int32_t score = 0;
  // The ranks that earn the score.
  std::vector<RankAsset*> ranks;

  engine::Task<> EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                              RunePtr rune) override;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
