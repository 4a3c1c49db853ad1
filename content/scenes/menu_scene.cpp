#include "content/scenes/menu_scene.h"

#include "content/scenes/scene_building.h"
#include "engine/ui/text.h"
#include "game/shell/game_manager.h"
#include "game/shell/level_asset.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold::scenes {

void BuildMenuScene() {
  // The main menu is still a title screen: its tabs and play button come with the level play.
  auto* canvas = MakeCanvas("MenuCanvas", 0);
  MakeImage(MakeStretched(canvas, "Background"), {0.09f, 0.07f, 0.18f, 1.0f}, false);
  MakeText(MakeRect(canvas, "Title", {0.5f, 0.5f}, {0.0f, 300.0f}, {900.0f, 160.0f}), "Glimmerfold", 120.0f,
           {0.96f, 0.82f, 0.42f, 1.0f});
  std::string next = "Main menu";
  GameManager* manager = nullptr;
  if (Brackenkit::ServiceLocator::GetService(manager) && manager)
    if (LevelAsset* level = manager->GetNextLevel()) next = "Next level: " + level->Label();
  MakeText(MakeRect(canvas, "NextLevel", {0.5f, 0.5f}, {0.0f, 80.0f}, {900.0f, 80.0f}), next, 52.0f,
           {0.85f, 0.85f, 0.95f, 1.0f});
}

}  // namespace Tessmor::Glimmerfold::scenes
