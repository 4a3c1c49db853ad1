#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

namespace Tessmor::Brackenkit {
class UiElement;
}

namespace Tessmor::Glimmerfold {

class HandInfoViewRowUI;
class LevelController;

// The overlay table of every scoring hand with the player's level and multiplier for it. It fades in
// and out; opening it while it fades out keeps it open.
class ScoringHandsInfoView : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  // Authored.
  engine::Ref<engine::CanvasGroup> bgOverlay;
  engine::Ref<engine::CanvasGroup> mainGroup;
  std::vector<engine::Ref<Brackenkit::UiElement>> closeButtons;
  std::vector<engine::Ref<HandInfoViewRowUI>> handInfos;

  // Opens the table, filled from the registered level's player (or at level 0 outside a level); the
  // task is complete at once.
  engine::Task<void> Show();
  // Fades the table out and then closes it.
  engine::Task<void> Hide();
  // Fills every row that has a hand from the level's player.
  void SetFromLevel(LevelController& level);

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void FadeTo(float alpha);

  engine::DisposableBag disposables;
  engine::Tween bgTween;
  engine::Tween mainTween;
  // Raised by every Show, so that a hide under way sees that it was overtaken.
  uint64_t showCount = 0;
};

}  // namespace Tessmor::Glimmerfold
