/*
 * Connects the settings buttons to the sound service and the game manager for as long as the view
 * is active. A click flips the toggle first, and the toggle's new value is then written to the
 * sound service. Subscriptions share one bag, emptied at both activation and deactivation, so
 * reopening does not stack handlers.
 */
#include "game/play/level/level_settings_view.h"

#include "engine/core/game_object.h"
#include "game/play/views/toggle_button.h"
#include "game/shell/game_manager.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

void LevelSettingsView::BindToggle(ToggleButton* toggle, bool initial, std::function<void(bool)> apply) {
  if (!toggle) return;
  // Without a sound service `initial` is just a filler false, so the toggle keeps the state it
  // had.
  if (soundManager) toggle->SetToggleOn(initial);
  toggle->Click().Subscribe([toggle](Brackenkit::UiElement*) { toggle->Toggle(); }).AddTo(disposables);
  // The switch's current value arrives at once, so every opening applies it again.
  toggle->ToggleOn().Subscribe([apply](const bool& on) { apply(on); }).AddTo(disposables);
}

void LevelSettingsView::OnActivated() {
  disposables.Clear();
  menuRequested = false;
  soundManager = nullptr;
  ServiceLocator::GetService(soundManager);
  Brackenkit::SoundManager* sound = soundManager;
  BindToggle(toggleMusicButton.Get(), sound ? sound->MusicEnabled().Value() : false, [sound](bool on) {
    if (!sound) return;
    sound->SetMusicEnabled(on);
    if (on) sound->PlayLastMusic();
  });
  BindToggle(toggleSfxButton.Get(), sound ? sound->SFXEnabled().Value() : false, [sound](bool on) {
    if (sound) sound->SetSfxEnabled(on);
  });
  if (continueButton) {
    continueButton->Click()
        .Subscribe([this](Brackenkit::UiElement*) { GetGameObject().SetActive(false); })
        .AddTo(disposables);
  }
  if (mainMenuButton) {
    mainMenuButton->Click()
        .Subscribe([this](Brackenkit::UiElement*) {
          if (menuRequested) return;
          GameManager* manager = nullptr;
          // The manager is looked up at click time and the flag is set only once it is found, so a
          // click made without a manager leaves a later one free to work.
          if (!ServiceLocator::GetService(manager) || !manager) return;
          menuRequested = true;
          manager->LoadMenu().Forget();
        })
        .AddTo(disposables);
  }
}

void LevelSettingsView::OnDeactivated() {
  disposables.Clear();
}

}  // namespace Tessmor::Glimmerfold
