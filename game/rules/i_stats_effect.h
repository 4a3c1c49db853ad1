#pragma once

#include <memory>

#include "engine/tasks/task.h"

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}

// An effect on a fighter's stats when a fight starts.
class IStatsEffect {
 public:
  virtual ~IStatsEffect() = default;
  virtual engine::Task<> Apply(std::shared_ptr<Stages::EntityStats> stats) = 0;
};

}  // namespace Tessmor::Glimmerfold
