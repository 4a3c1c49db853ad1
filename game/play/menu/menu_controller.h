#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"
#include "game/play/menu/tab_item.h"
#include "game/rules/rune.h"

namespace engine {
class Text;
}

namespace Tessmor::Brackenkit {
class SoundController;
class SoundManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

class GameManager;
class GameSettings;
class GameState;
class LevelAsset;
class ToggleButton;

// The main menu: decorative runes that pop in, the music and sound switches, the name of the next
// level with the button that starts it, and tabs that save the game whenever one is clicked.
class MenuController : public engine::Component {
 public:
  static constexpr float kRunePopMinSeconds = 0.3f;
  static constexpr float kRunePopMaxSeconds = 0.5f;
  static constexpr float kRunePopMaxDelay = 1.0f;

  // Authored.
  std::vector<TabItem> tabs;
  engine::Ref<ToggleButton> toggleMusicButton;
  engine::Ref<ToggleButton> toggleSFXButton;
  engine::Template<Brackenkit::SoundController> music;
  engine::Ref<engine::Text> chapterText;
  engine::Ref<Brackenkit::UiElement> playButton;

  // Starts the selected level; only the first call of a menu's life does.
  void PlayButtonClick(Brackenkit::UiElement* source);
  // Shows the tab of `source`, marks its buttons selected and the others not, and saves.
  void ShowTab(Brackenkit::UiElement* source);

  LevelAsset* SelectedLevel() const { return selectedLevel; }
  // The runes shown by the decorative visuals.
  const std::vector<RunePtr>& DecorativeRunes() const { return decorativeRunes; }

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  void PopInRunes();
  void BindSwitches();

  GameManager* gameManager = nullptr;
  GameSettings* settings = nullptr;
  GameState* gameState = nullptr;
  Brackenkit::SoundManager* soundManager = nullptr;
  LevelAsset* selectedLevel = nullptr;
  engine::DisposableBag disposables;
  std::vector<RunePtr> decorativeRunes;
  std::vector<engine::Tween> runeTweens;
  // The set-up is over: from now on a music switch turned on starts the music.
  bool setUp = false;
  bool playRequested = false;
};

}  // namespace Tessmor::Glimmerfold
