#pragma once

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"

namespace Tessmor::Brackenkit {
class SoundManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

class GameManager;
class GameSettings;
class IHasInfo;
class RewardInfoUI;

// The screen of a won level: it shows the rewards one at a time on its reward card, one more on each
// continue, and returns to the main menu on the continue after the last.
class LevelWinView : public engine::Component {
 public:
  // Authored.
  engine::Ref<Brackenkit::UiElement> continueButton;
  engine::Ref<RewardInfoUI> rewardInfoUI;

  // Opens the screen with these rewards (none: the card is hidden and continue goes to the menu).
  void Show(const std::vector<IHasInfo*>& rewards);
  // The rewards not shown yet.
  size_t PendingRewards() const { return rewardQueue.size(); }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::Task<void> ShowNext();
  void ShowContinue(bool show);

  GameSettings* gameSettings = nullptr;
  Brackenkit::SoundManager* soundManager = nullptr;
  GameManager* gameManager = nullptr;
  engine::DisposableBag disposables;
  std::deque<IHasInfo*> rewardQueue;
  // Set by the continue that goes to the menu, so that further clicks do nothing.
  bool menuRequested = false;
};

}  // namespace Tessmor::Glimmerfold
