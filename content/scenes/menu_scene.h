#pragma once

namespace Tessmor::Glimmerfold {
class MenuController;
}

namespace Tessmor::Glimmerfold::scenes {

// The "Menu" scene: the title and the decorative runes, the play tab (the next level's name and the
// play button), the settings tab (music and sound switches), the tab bar, the menu music and the
// on-screen pointer. Returns the scene's menu controller.
MenuController* BuildMenuScene();

}  // namespace Tessmor::Glimmerfold::scenes
