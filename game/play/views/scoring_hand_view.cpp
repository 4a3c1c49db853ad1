/*
 * Keeps the panel in step with the level player's score record while it is active. Activation
 * looks the record up, subscribes to its changes and draws once; deactivation drops the
 * subscription. Each redraw sets the existing chips to zero, adds the rune scores up by symbol,
 * then destroys the chips left at zero. The symbolScores map carries the chips from one redraw to
 * the next.
 */
#include "game/play/views/scoring_hand_view.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "game/play/level_controller.h"
#include "game/play/views/scoring_hand_symbol_score_ui_item.h"
#include "game/rules/player.h"
#include "game/rules/player_scoring_hand.h"
#include "game/rules/score_info.h"
#include "game/rules/scoring_hand_asset.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

engine::RectTransform* ScoringHandView::RectTransform() {
  return GetGameObject().GetRectTransform();
}

void ScoringHandView::OnActivated() {
  engine::Log::Info("Score info");
  disposables.Clear();
  scoreInfo = nullptr;
  LevelController* level = nullptr;
  if (Brackenkit::ServiceLocator::GetService(level) && level && level->player)
    scoreInfo = level->player->PlayerScoringHand().ScoreInfo();
  // Hidden first, so that without a level, player or record no old hand stays on show.
  if (container) container->GetGameObject().SetActive(false);
  if (!scoreInfo) return;
  scoreInfo->ScoreChanged().Subscribe([this](ScoreInfo* const& info) { ScoreChanged(info); }).AddTo(disposables);
  // Draws the present state at once instead of waiting for the next change.
  ScoreChanged(scoreInfo.get());
}

void ScoringHandView::OnDeactivated() {
  disposables.Clear();
}

void ScoringHandView::ScoreChanged(ScoreInfo* info) {
  if (!info || !info->ScoringHand()) {
    // The chips stay as they are until the next recognised hand redraws them.
    if (container) container->GetGameObject().SetActive(false);
    return;
  }
  if (container) container->GetGameObject().SetActive(true);
  if (scoringHandLabel) scoringHandLabel->SetText(info->ScoringHand()->Label());
  if (levelText) levelText->SetText("Level {0}", info->Level() + 1);
  if (multiplierText) multiplierText->SetText(engine::Text::FormatNumber(info->Multiplier()));

  // Zeroing rather than rebuilding lets chips keep their objects and places; a symbol absent from
  // this hand stays at 0 and is dropped below.
  for (auto& [symbol, chip] : symbolScores)
    if (chip) chip->SetScore(0.0f);
  for (const auto& [rune, score] : info->RuneScores()) {
    if (!rune) continue;
    SymbolAsset* symbol = rune->Symbol();
    // Indexing adds an empty entry for a new symbol; if no chip can be made, the cleanup below
    // removes that entry.
    engine::Ref<ScoringHandSymbolScoreUIItem>& chip = symbolScores[symbol];
    if (!chip) {
      engine::GameObject* parent = scoringHandsUIContainer ? &scoringHandsUIContainer->GetGameObject() : nullptr;
      ScoringHandSymbolScoreUIItem* made = scoreUIItemPrefab.Instantiate(parent);
      if (!made) continue;
      made->GetGameObject().GetTransform().SetAsFirstSibling();
      made->SetSymbol(symbol);
      chip = made;
    }
    // Runes of one symbol add up: 10 and 11.5 show as 21.5.
    chip->SetScore(chip->Score() + score);
  }

  // Gather the symbols to drop first, so the map is not changed while it is walked.
  std::vector<SymbolAsset*> emptied;
  for (const auto& [symbol, chip] : symbolScores)
    if (!chip || chip->Score() == 0.0f) emptied.push_back(symbol);
  for (SymbolAsset* symbol : emptied) {
    // The object is destroyed before the entry goes, since the entry is what leads to it.
    if (auto* chip = symbolScores.Find(symbol); chip && *chip) engine::Destroy(&(*chip)->GetGameObject());
    symbolScores.Remove(symbol);
  }
}

}  // namespace Tessmor::Glimmerfold
