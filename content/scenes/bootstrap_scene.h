#pragma once

namespace Tessmor::Glimmerfold {
class GameSettings;
}

namespace Tessmor::Glimmerfold::scenes {

// The first scene, never unloaded: the main camera, the event system, the sound and UI services, the
// dimming mask, the dialogue box, the loading view, the tutorial and the game manager.
void BuildBootstrapScene(GameSettings* settings);

}  // namespace Tessmor::Glimmerfold::scenes
