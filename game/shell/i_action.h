#pragma once

#include "engine/tasks/task.h"

namespace Tessmor::Glimmerfold {

// An asynchronous action.
class IAction {
 public:
  virtual ~IAction() = default;
  virtual engine::Task<void> Execute() = 0;
};

}  // namespace Tessmor::Glimmerfold
