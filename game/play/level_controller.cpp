#include "game/play/level_controller.h"

#include "engine/core/log.h"
#include "game/shell/level_asset.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

void LevelController::OnCreated() {
  Brackenkit::ServiceLocator::RegisterService<LevelController>(this);
}

void LevelController::OnDestroyed() {
  Brackenkit::ServiceLocator::RemoveService<LevelController>(this);
}

engine::Task<void> LevelController::StartLevel(LevelAsset* asset) {
  // The level run itself (stages, fights and shops) is not part of the game yet: the level is only
  // remembered.
  asset_ = asset;
  engine::Log::Info("Level started: {0}", asset ? asset->Name() : std::string("(none)"));
  co_return;
}

}  // namespace Tessmor::Glimmerfold
