#include "content/scenes/level_scene.h"

#include "content/scenes/scene_building.h"
#include "game/play/level_controller.h"
#include "kit/services/pool_manager.h"

namespace Tessmor::Glimmerfold::scenes {

void BuildLevelScene() {
  auto* canvas = MakeCanvas("LevelCanvas", 0);
  MakeImage(MakeStretched(canvas, "Background"), {0.07f, 0.09f, 0.16f, 1.0f}, false);
  auto* object = engine::GameObject::Create("LevelController");
  auto* level = object->AddComponent<LevelController>();
  level->poolManager =
      engine::GameObject::Create("PoolManager", object)->AddComponent<Brackenkit::PoolManager>();
}

}  // namespace Tessmor::Glimmerfold::scenes
