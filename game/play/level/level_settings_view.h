#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"

namespace Tessmor::Brackenkit {
class SoundManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

class ToggleButton;

// The in-level settings: the music and sound switches, a continue button that closes the view and a
// button back to the main menu. It works while it is active; every opening applies both switches again.
class LevelSettingsView : public engine::Component {
 public:
  // Authored.
  engine::Ref<ToggleButton> toggleMusicButton;
  engine::Ref<ToggleButton> toggleSfxButton;
  engine::Ref<Brackenkit::UiElement> continueButton;
  engine::Ref<Brackenkit::UiElement> mainMenuButton;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  // Sets the toggle from the switch, flips it on click and applies each of its values.
  void BindToggle(ToggleButton* toggle, bool initial, std::function<void(bool)> apply);

  engine::DisposableBag disposables;
  Brackenkit::SoundManager* soundManager = nullptr;
  // Set by the first main-menu click of an opening.
  bool menuRequested = false;
};

}  // namespace Tessmor::Glimmerfold
