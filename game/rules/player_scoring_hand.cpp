#include "game/rules/player_scoring_hand.h"

#include "engine/core/log.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/scoring_hand_result.h"
#include "game/shell/game_state.h"

namespace Tessmor::Glimmerfold {

PlayerScoringHand::PlayerScoringHand(Player* player, GameState* gameState)
    : scoreInfo_(std::make_shared<Glimmerfold::ScoreInfo>()), gameState_(gameState), player_(player) {
  disposables_.Add(engine::Disposable([info = scoreInfo_] { info->Dispose(); }));
}

PlayerScoringHand::~PlayerScoringHand() = default;

void PlayerScoringHand::Dispose() {
  disposables_.Dispose();
}

void PlayerScoringHand::UpdateHandInfo(const std::vector<RunePtr>& runes) {
  scoreInfo_->Clear();

  // The hands compete with their base multipliers (level 0); on a tie the earlier in the trial order wins.
  ScoringHandAsset* bestHand = nullptr;
  std::shared_ptr<ScoringHandResult> best;
  if (gameState_) {
    for (ScoringHandAsset* hand : gameState_->ScoringHands()) {
      if (!hand) continue;
      std::shared_ptr<ScoringHandResult> result;
      if (!hand->GetScore(runes, 0, result)) continue;
      if (!best || result->Multiplier() > best->Multiplier()) {
        best = std::move(result);
        bestHand = hand;
      }
    }
  }
  if (!best) {
    engine::Log::Info("No scoring hand");
    return;
  }

  const int32_t level = player_ ? player_->GetScoringHandLevel(bestHand) : 0;
  std::shared_ptr<ScoringHandResult> scored;
  bestHand->GetScore(best->IncludedRunes(), level, scored);
  const float multiplier = scored ? scored->Multiplier() : bestHand->GetMultiplierForLevel(level);

  scoreInfo_->SetScoringHand(bestHand);
  scoreInfo_->SetMultiplier(multiplier);
  scoreInfo_->SetLevel(level);
  scoreInfo_->SetRunes(best->IncludedRunes());
  for (const RunePtr& rune : std::vector<RunePtr>(scoreInfo_->Runes()))
    scoreInfo_->AddScore(rune, static_cast<float>(rune->Rank().Value()->Points()));
  engine::Log::Info("Scoring hand: {0}", bestHand->Label());
}

}  // namespace Tessmor::Glimmerfold
