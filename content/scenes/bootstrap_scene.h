#pragma once

namespace Tessmor::Glimmerfold {
class GameSettings;
struct TutorialContent;
}

namespace Tessmor::Glimmerfold::scenes {

// The first scene, never unloaded: the main camera, the event system, the sound and UI services, the
// dimming mask, the dialogue box, the loading view, the tutorial and the game manager.
// `tutorial` gives the tutorial its level, deck and symbols.
void BuildBootstrapScene(GameSettings* settings, const TutorialContent& tutorial);

}  // namespace Tessmor::Glimmerfold::scenes
