#include "game/play/level/level_settings_view.h"

#include "engine/core/game_object.h"
#include "game/play/views/toggle_button.h"
#include "game/shell/game_manager.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

void LevelSettingsView::OnActivated() {
  disposables.Clear();
  menuRequested = false;
  soundManager = nullptr;
  ServiceLocator::GetService(soundManager);
  Brackenkit::SoundManager* sound = soundManager;
  if (toggleMusicButton) {
    ToggleButton* toggle = toggleMusicButton.Get();
    if (sound) toggle->SetToggleOn(sound->MusicEnabled().Value());
    toggle->Click().Subscribe([toggle](Brackenkit::UiElement*) { toggle->Toggle(); }).AddTo(disposables);
    toggle->ToggleOn()
        .Subscribe([sound](const bool& on) {
          if (!sound) return;
          sound->SetMusicEnabled(on);
          if (on) sound->PlayLastMusic();
        })
        .AddTo(disposables);
  }
  if (toggleSfxButton) {
    ToggleButton* toggle = toggleSfxButton.Get();
    if (sound) toggle->SetToggleOn(sound->SFXEnabled().Value());
    toggle->Click().Subscribe([toggle](Brackenkit::UiElement*) { toggle->Toggle(); }).AddTo(disposables);
    toggle->ToggleOn()
        .Subscribe([sound](const bool& on) {
          if (sound) sound->SetSfxEnabled(on);
        })
        .AddTo(disposables);
  }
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
