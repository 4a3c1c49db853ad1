#pragma once

#include <string>

namespace Tessmor::Glimmerfold {

// The settings of one stage (room) of a level; the level picks the stage template by their concrete type.
class IStageSettings {
 public:
  virtual ~IStageSettings() = default;
  virtual const std::string& Description() const = 0;
};

}  // namespace Tessmor::Glimmerfold
