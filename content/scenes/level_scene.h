#pragma once

namespace Tessmor::Glimmerfold::scenes {

// The "Level" scene: the level controller with the level's pool.
void BuildLevelScene();

}  // namespace Tessmor::Glimmerfold::scenes
