#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Brackenkit {
class SoundManager;
class UiElement;
}  // namespace Tessmor::Brackenkit

namespace Tessmor::Glimmerfold {

class GameSettings;

namespace Stages {
class StageController;
}

// The panel after a won fight: it counts the won run currency out coin by coin, then offers a continue
// button that moves the level on.
class FightWinView : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kCoinSeconds = 0.2f;
  static constexpr float kPunch = 0.3f;
  static constexpr float kPunchSeconds = 0.15f;

  // Authored parts.
  engine::Ref<engine::RectTransform> baseWinCurrency1Container;
  engine::Ref<engine::Text> currency1Text;
  engine::Ref<Brackenkit::UiElement> continueButton;

  // Shows the view for the won `stage` and counts `currency1` coins; completes when the continue
  // button shows. The first click of continue hides the button and moves the stage's level on; further
  // clicks do nothing.
  engine::Task<void> Show(Stages::StageController* stage, int32_t currency1);

 protected:
  void OnActivated() override;
  void OnDeactivated() override { disposables.Clear(); }

 private:
  GameSettings* gameSettings = nullptr;
  engine::Ref<Brackenkit::SoundManager> soundManager;
  engine::DisposableBag disposables;
};

}  // namespace Tessmor::Glimmerfold
