#pragma once

#include <typeindex>
#include <typeinfo>

#include "engine/core/template.h"
#include "game/play/level_controller.h"

namespace Tessmor::Glimmerfold {
class DeckAsset;
class GameSettings;
}  // namespace Tessmor::Glimmerfold

namespace Tessmor::Glimmerfold::scenes {

// The stage templates that the level scene's controller is authored with, by stage-settings type: the
// authored ones (see level_scene.cpp) and whatever SetLevelStageTemplate added since the last reset.
// Each level scene that is built takes the table as it is then.
LevelController::StageTemplates& LevelStageTemplates();
// Makes `stage` the template for stages whose settings are exactly a `Settings`.
template <class Settings>
void SetLevelStageTemplate(engine::Template<Stages::StageController> stage) {
  LevelStageTemplates()[std::type_index(typeid(Settings))] = stage;
}
// Back to the authored templates alone.
void ResetLevelStageTemplates();

// The "Level" scene: the level controller with its pool, the starter deck, the stage templates, the
// main view (room counter, progress bar, run currency, settings and hands-table buttons), the settings
// view, the hands table, the win view with its reward card and the failed view.
void BuildLevelScene(GameSettings* settings, DeckAsset* starterDeck);

}  // namespace Tessmor::Glimmerfold::scenes
