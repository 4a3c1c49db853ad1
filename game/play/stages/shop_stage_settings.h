#pragma once

#include "game/play/stages/stage_settings.h"

namespace Tessmor::Glimmerfold {

// The settings of a shop; it has no fields of its own.
class ShopStageSettings : public StageSettings {
 public:
  void Read(engine::AssetReader& reader) { ReadBase(reader); }
};

}  // namespace Tessmor::Glimmerfold
