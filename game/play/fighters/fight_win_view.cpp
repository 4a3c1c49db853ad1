/*
 * Runs the win panel as one coroutine: subscribe and hide the continue button, open the panel,
 * reveal the coin row, count, then show the button. Activating an inactive panel inside Show runs
 * OnActivated, which fetches the settings and sound manager before the first coin needs them. For
 * n coins the button appears after about 0.6 + 0.2n seconds, so 3 coins take 1.2.
 */
#include "game/play/fighters/fight_win_view.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "game/play/first_click.h"
#include "game/play/level_controller.h"
#include "game/play/stages/stage_controller.h"
#include "game/shell/game_settings.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

void FightWinView::OnActivated() {
  Brackenkit::ServiceLocator::GetService(gameSettings);
  Brackenkit::SoundManager* sounds = nullptr;
  Brackenkit::ServiceLocator::GetService(sounds);
  soundManager = sounds;
}

engine::Task<void> FightWinView::Show(Stages::StageController* stage, int32_t currency1) {
  // A click subscription left from an earlier Show would move a level on as well, so it goes
  // first.
  disposables.Clear();
  // Held as a Ref and tested at the click, since the button may be pressed long after Show has
  // finished.
  engine::Ref<LevelController> level(stage ? stage->Level() : nullptr);
  Brackenkit::UiElement* button = continueButton.Get();
  if (button) {
    auto moveOn = [level] {
      if (LevelController* running = level.Get()) running->Next().Forget();
    };
    OnFirstClick(*button, moveOn).AddTo(disposables);
    button->GetGameObject().SetActive(false);
  }
  if (engine::RectTransform* row = baseWinCurrency1Container.Get()) row->GetGameObject().SetActive(false);
  GetGameObject().SetActive(true);
  co_await engine::Delay(kOpenSeconds);
  if (engine::Text* text = currency1Text.Get()) text->SetText("");
  if (engine::RectTransform* row = baseWinCurrency1Container.Get()) row->GetGameObject().SetActive(true);
  co_await engine::Delay(kOpenSeconds);
  for (int32_t i = 1; i <= currency1; ++i) {
    if (engine::Text* text = currency1Text.Get()) {
      text->SetText(std::to_string(i));
      // Each punch starts from scale 1; at 0.15 s it is over before the next coin at 0.2 s.
      text->GetTransform().SetLocalScale(glm::vec3(1.0f));
      engine::DOPunchScale(text->GetTransform(), glm::vec3(kPunch), kPunchSeconds, 10, 1.0f);
    }
    if (Brackenkit::SoundManager* sounds = soundManager.Get(); sounds && gameSettings)
      sounds->GetAndPlay(gameSettings->sounds.coin.Get());
    co_await engine::Delay(kCoinSeconds);
  }
  if (Brackenkit::UiElement* shown = continueButton.Get()) shown->GetGameObject().SetActive(true);
}

}  // namespace Tessmor::Glimmerfold
