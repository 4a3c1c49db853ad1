#pragma once

#include <memory>

#include "engine/tasks/task.h"
#include "game/rules/rune.h"

namespace Tessmor::Glimmerfold {

class Player;
class ScoreInfo;

// A joker effect run for each scored rune of a play.
class IRuneEffect {
 public:
  virtual ~IRuneEffect() = default;
  // Completes when the effect's work on `hand` is done.
  virtual engine::Task<> EvaluateRune(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand,
                                      RunePtr rune) = 0;
};

}  // namespace Tessmor::Glimmerfold
