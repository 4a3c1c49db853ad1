/*
 * Opens, fills and closes the table of scoring hands. Show activates it, starts the fade-in and
 * fills the rows from the registered level, or with base multipliers at level 0 when there is
 * none. The close buttons call Hide, which fades out, waits and then deactivates. Both share
 * showCount, which tells a waiting Hide that the table was opened again.
 */
#include "game/play/views/scoring_hands_info_view.h"

#include "engine/core/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/play/level_controller.h"
#include "game/play/views/hand_info_view_row_ui.h"
#include "game/rules/player.h"
#include "game/rules/scoring_hand_asset.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

void ScoringHandsInfoView::OnActivated() {
  disposables.Clear();
  for (const auto& button : closeButtons) {
    if (!button) continue;
    button->Click().Subscribe([this](Brackenkit::UiElement*) { Hide().Forget(); }).AddTo(disposables);
  }
}

void ScoringHandsInfoView::OnDeactivated() {
  disposables.Clear();
}

void ScoringHandsInfoView::FadeTo(float alpha) {
  // Stops a fade in the other direction, so that two tweens never pull on the same alpha.
  bgTween.Kill();
  mainTween.Kill();
  if (bgOverlay) bgTween = engine::DOFade(*bgOverlay, alpha, kFadeSeconds);
  if (mainGroup) mainTween = engine::DOFade(*mainGroup, alpha, kFadeSeconds);
}

engine::Task<void> ScoringHandsInfoView::Show() {
  ++showCount;
  GetGameObject().SetActive(true);
  if (bgOverlay) bgOverlay->SetAlpha(0.0f);
  if (mainGroup) mainGroup->SetAlpha(0.0f);
  FadeTo(1.0f);
  LevelController* level = nullptr;
  if (Brackenkit::ServiceLocator::GetService(level) && level) {
    SetFromLevel(*level);
  } else {
    for (const auto& row : handInfos) {
      if (!row || !row->HandAsset()) continue;
      row->Set(row->HandAsset(), 0, row->HandAsset()->Multiplier());
    }
  }
  // Complete at once: the fade-in is still running when the caller gets this task.
  return engine::Task<void>::CompletedTask();
}

void ScoringHandsInfoView::SetFromLevel(LevelController& level) {
  GetGameObject().SetActive(true);
  if (!level.player) return;
  for (const auto& row : handInfos) {
    if (!row || !row->HandAsset()) continue;
    ScoringHandAsset* hand = row->HandAsset();
    int32_t handLevel = level.player->GetScoringHandLevel(hand);
    float m = hand->Multiplier();
    float L = static_cast<float>(handLevel);
    // At level 0 this is the base multiplier; base 2 at level 3 gives 2 + (2 * 3 * 0.2 + 3) = 6.2.
    row->Set(hand, handLevel, m + (m * L * 0.2f + L));
  }
}

engine::Task<void> ScoringHandsInfoView::Hide() {
  // Taken before the wait, so any Show during the fade makes the counts differ.
  uint64_t shownAs = showCount;
  FadeTo(0.0f);
  co_await engine::Delay(kFadeSeconds);
  // Opened again while fading out: the table stays.
  if (shownAs != showCount) co_return;
  GetGameObject().SetActive(false);
}

}  // namespace Tessmor::Glimmerfold
