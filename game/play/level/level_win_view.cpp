/*
 * Works through a queue of rewards, moving one step per continue click, and loads the menu when a
 * click finds the queue empty. Show resets the queue and the click handler, then presents the
 * first reward itself, so the first click already asks for the second.
 */
#include "game/play/level/level_win_view.h"

#include "engine/core/game_object.h"
#include "game/play/level/reward_info_ui.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/i_has_info.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

using Brackenkit::ServiceLocator;

void LevelWinView::OnActivated() {
  ServiceLocator::GetService(gameSettings);
  ServiceLocator::GetService(soundManager);
  ServiceLocator::GetService(gameManager);
}

void LevelWinView::OnDeactivated() {
  disposables.Clear();
}

void LevelWinView::ShowContinue(bool show) {
  if (continueButton) continueButton->GetGameObject().SetActive(show);
}

void LevelWinView::Show(const std::vector<IHasInfo*>& rewards) {
  // Without this, a second Show on an open view would leave two click handlers, and one click
  // would advance twice.
  disposables.Clear();
  // A second Show starts afresh: what an earlier one left unshown is not shown with these.
  rewardQueue.clear();
  menuRequested = false;
  ShowContinue(false);
  // Activation looks up the game manager, which the click handlers need later.
  GetGameObject().SetActive(true);
  if (continueButton) {
    continueButton->Click().Subscribe([this](Brackenkit::UiElement*) { ShowNext().Forget(); }).AddTo(disposables);
  }
  for (IHasInfo* reward : rewards)
    if (reward) rewardQueue.push_back(reward);
  if (!rewardQueue.empty()) {
    ShowNext().Forget();
    return;
  }
  if (rewardInfoUI) rewardInfoUI->GetGameObject().SetActive(false);
  ShowContinue(true);
}

engine::Task<void> LevelWinView::ShowNext() {
  if (menuRequested) co_return;
  ShowContinue(false);
  if (rewardQueue.empty()) {
    menuRequested = true;
    if (gameManager) gameManager->LoadMenu().Forget();
    co_return;
  }
  IHasInfo* reward = rewardQueue.front();
  rewardQueue.pop_front();
  // The button stays hidden until the card is done, so that a click cannot skip ahead meanwhile.
  if (rewardInfoUI) co_await rewardInfoUI->Show(*reward);
  ShowContinue(true);
}

}  // namespace Tessmor::Glimmerfold
