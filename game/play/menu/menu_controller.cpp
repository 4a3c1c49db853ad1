/*
 * Sets the menu up in a fixed order: services are looked up, the decorative runes pop in, the
 * switches take the sound service's values, and only then are the handlers bound and the music
 * started. From then on input drives it: a switch passes its new value to the sound service, a tab
 * click changes the pages and saves, and the play button asks the game manager for the level
 * chosen at the start. Services can be absent, and the steps that need them are then skipped.
 */
#include "game/play/menu/menu_controller.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/views/toggle_button.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

void MenuController::OnStarted() {
  ServiceLocator::GetService(gameManager);
  ServiceLocator::GetService(settings);
  ServiceLocator::GetService(gameState);
  ServiceLocator::GetService(soundManager);

  PopInRunes();
  if (soundManager) {
    // This has to come before BindSwitches. Subscribing passes on the switch's current value at
    // once, which would otherwise overwrite the service's setting with the switch's authored one.
    if (toggleMusicButton) toggleMusicButton->SetToggleOn(soundManager->MusicEnabled().Value());
    if (toggleSFXButton) toggleSFXButton->SetToggleOn(soundManager->SFXEnabled().Value());
  }
  selectedLevel = gameManager ? gameManager->GetNextLevel() : nullptr;
  if (chapterText) chapterText->SetText(selectedLevel ? selectedLevel->Label() : std::string());

  if (playButton) {
    playButton->Click().Subscribe([this](Brackenkit::UiElement* source) { PlayButtonClick(source); }).AddTo(disposables);
  }
  BindSwitches();
  for (const TabItem& tab : tabs) {
    for (const auto& button : tab.buttons) {
      if (!button) continue;
      button->Click().Subscribe([this](Brackenkit::UiElement* source) { ShowTab(source); }).AddTo(disposables);
    }
  }
  // The switch has been applied above; the music starts here, once per visit of the menu (and with
  // music off no copy of it is taken out).
  setUp = true;
  if (soundManager && music && soundManager->MusicEnabled().Value()) soundManager->GetAndPlay(music);
}

void MenuController::OnDestroyed() {
  // The handlers for clicks hold a bare `this`, so they must be gone before the menu is.
  disposables.Clear();
  // A pop can still be waiting or running when the menu closes, and it acts on transforms that go
  // away with it.
  for (engine::Tween& tween : runeTweens) tween.Kill();
}

void MenuController::PopInRunes() {
  for (RuneVisuals* visual : GetGameObject().GetComponentsInChildren<RuneVisuals>()) {
    SymbolAsset* symbol = settings ? Brackenkit::Utils::GetRandom(settings->symbols) : nullptr;
    RankAsset* rank = nullptr;
    // GetRandom writes into rank through a reference; without settings both symbol and rank stay
    // null.
    if (settings) settings->ranks.GetRandom(rank);
    auto rune = std::make_shared<Rune>(symbol, rank);
    rune->IsActive().SetValue(true);
    visual->SetOwner(rune);
    decorativeRunes.push_back(rune);

    engine::Transform& transform = visual->GetGameObject().GetTransform();
    // Starting from zero keeps each rune unseen through its delay. The last one is at full size at
    // most 1.0 + 0.5 = 1.5 s after the start.
    transform.SetLocalScale(glm::vec3(0.0f));
    float duration = engine::Random::Range(kRunePopMinSeconds, kRunePopMaxSeconds);
    float delay = engine::Random::Range(0.0f, kRunePopMaxDelay);
    engine::Tween pop = engine::DOScale(transform, glm::vec3(1.0f), duration);
    pop.SetEase(engine::Ease::OutBounce).SetDelay(delay);
    runeTweens.push_back(pop);
  }
}

void MenuController::BindSwitches() {
  Brackenkit::SoundManager* sound = soundManager;
  // A click only flips the switch; the subscription to its value does the work, so a value set
  // from code has the same effect as a click.
  if (ToggleButton* toggle = toggleMusicButton.Get()) {
    toggle->ToggleOn()
        .Subscribe([this, sound](const bool& on) {
          if (!sound) return;
          sound->SetMusicEnabled(on);
          // During the set-up the current value only applies the switch: the music starts once, below.
          if (on && setUp && music) sound->GetAndPlay(music);
        })
        .AddTo(disposables);
    toggle->Click().Subscribe([toggle](Brackenkit::UiElement*) { toggle->Toggle(); }).AddTo(disposables);
  }
  if (ToggleButton* toggle = toggleSFXButton.Get()) {
    toggle->ToggleOn()
        .Subscribe([sound](const bool& on) {
          if (sound) sound->SetSfxEnabled(on);
        })
        .AddTo(disposables);
    toggle->Click().Subscribe([toggle](Brackenkit::UiElement*) { toggle->Toggle(); }).AddTo(disposables);
  }
}

void MenuController::PlayButtonClick(Brackenkit::UiElement*) {
  // A second click (or a quick double click) would start a second level load.
  if (playRequested || !gameManager) return;
  // Set before the load begins and not set back here, so further clicks do nothing even after the
  // load has been asked for. Without a game manager the flag stays false.
  playRequested = true;
  gameManager->LoadLevel(selectedLevel).Forget();
}

void MenuController::ShowTab(Brackenkit::UiElement* source) {
  for (const TabItem& tab : tabs) {
    // A tab is selected when any of its buttons is the source. A source that belongs to no tab
    // hides the elements of every tab.
    bool selected = false;
    for (const auto& button : tab.buttons)
      if (button.Get() == source) selected = true;
    for (const auto& element : tab.toggleElements)
      if (element) element->SetActive(selected);
    for (const auto& button : tab.buttons)
      if (button) button->SetSelected(selected);
  }
  // Saves even when the clicked tab was already showing, and does not wait for the save to end.
  if (gameManager) gameManager->Save().Forget();
}

}  // namespace Tessmor::Glimmerfold
