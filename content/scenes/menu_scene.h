#pragma once

namespace Tessmor::Glimmerfold::scenes {

// The "Menu" scene.
void BuildMenuScene();

}  // namespace Tessmor::Glimmerfold::scenes
