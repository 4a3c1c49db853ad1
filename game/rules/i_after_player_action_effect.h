#pragma once

#include <memory>

#include "engine/tasks/task.h"

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}

// A joker effect run on the player's stats after each play, with the play's attack, shield and heal.
class IAfterPlayerActionEffect {
 public:
  virtual ~IAfterPlayerActionEffect() = default;
  virtual engine::Task<> Apply(std::shared_ptr<Stages::EntityStats> stats, float damageDealt, float shield,
                               float health) = 0;
};

}  // namespace Tessmor::Glimmerfold
