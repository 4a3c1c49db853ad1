#pragma once

#include <memory>

#include "engine/tasks/task.h"

namespace Tessmor::Glimmerfold {

class Player;
class ScoreInfo;

// A joker effect run once after the runes of a play have been scored.
class IHandEffect {
 public:
  virtual ~IHandEffect() = default;
  virtual engine::Task<> EvaluateHand(std::shared_ptr<Player> player, std::shared_ptr<ScoreInfo> hand) = 0;
};

}  // namespace Tessmor::Glimmerfold
