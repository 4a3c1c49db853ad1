#pragma once

#include <string>

#include "game/play/stages/i_stage_settings.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

// The common base of the stage settings: an authored description.
class StageSettings : public IStageSettings {
 public:
  // Several lines of text describing the stage.
  std::string description;

  const std::string& Description() const override { return description; }

 protected:
  StageSettings() = default;
  // Reads the fields every stage has.
  void ReadBase(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
