/*
 * Starts the game from an asset database. Content is loaded first because later steps use it: one
 * template takes its size from it, the check compares it with the templates, and the scene
 * builders hold pointers to its settings and deck. The builders are handed over as lambdas, and
 * the bootstrap scene is asked for only once the load and the check have passed.
 */
#include "content/scenes/game_scenes.h"

#include <exception>
#include <string>
#include <vector>

#include "content/content_names.h"
#include "content/content_validator.h"
#include "content/game_content.h"
#include "content/scenes/bootstrap_scene.h"
#include "content/scenes/level_scene.h"
#include "content/scenes/menu_scene.h"
#include "content/templates/board_templates.h"
#include "content/templates/fight_stage_template.h"
#include "content/templates/fighter_templates.h"
#include "content/templates/item_templates.h"
#include "content/templates/scoring_views.h"
#include "content/templates/shop_stage_template.h"
#include "content/templates/sound_templates.h"
#include "content/tutorial_content.h"
#include "engine/assets/asset_database.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "game/rules/deck_asset.h"

namespace Tessmor::Glimmerfold {

void RegisterGameScenes(engine::SceneManager& scenes, GameSettings* settings, DeckAsset* starterDeck,
                        const TutorialContent& tutorial) {
  // `tutorial` is captured by value, so the builder does not need the caller's object to live
  // until the scene is built. `settings`, like the level scene's `starterDeck`, is captured as a
  // pointer and must outlive the registration.
  scenes.Register(kBootstrapSceneName,
                  [settings, tutorial](engine::Scene&) { scenes::BuildBootstrapScene(settings, tutorial); });
  scenes.Register(kMenuSceneName, [](engine::Scene&) { scenes::BuildMenuScene(); });
  scenes.Register(kLevelSceneName, [settings, starterDeck](engine::Scene&) {
    scenes::BuildLevelScene(settings, starterDeck);
  });
}

bool StartGlimmerfold(engine::Application& app, engine::AssetDatabase& database, std::string& error) {
  GameSettings* settings = nullptr;
  try {
    settings = LoadGameContent(database);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  RegisterSoundTemplates();
  RegisterFighterTemplates();
  RegisterItemTemplates(database);
  RegisterShopStageTemplate();
  RegisterBoardTemplates();
  RegisterScoringViewTemplates();
  RegisterFightStageTemplate(MaxHandSize(database, *settings));
  if (std::vector<std::string> problems = ValidateContent(database, *settings); !problems.empty()) {
    error = problems.front();
    // Starts at 1 because the first problem is already in `error`; a single problem therefore gets
    // no newline, and two are split by exactly one.
    for (size_t i = 1; i < problems.size(); ++i) error += "\n" + problems[i];
    return false;
  }
  // The content check above has checked the tutorial too.
  RegisterGameScenes(app.Scenes(), settings, database.Find<DeckAsset>(ContentNames::kStarterDeck),
                     TutorialContent::Find(database));
  app.Scenes().LoadScene(kBootstrapSceneName);
  return true;
}

}  // namespace Tessmor::Glimmerfold
