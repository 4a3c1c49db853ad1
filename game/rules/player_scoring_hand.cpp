#include "game/rules/player_scoring_hand.h"

#include <utility>

#include "engine/core/log.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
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
  if (ScoringHandAsset* hand = Search(runes))
    engine::Log::Info("Scoring hand: {0}", hand->Label());
  else
    engine::Log::Info("No scoring hand");
}

ScoringHandAsset* PlayerScoringHand::Search(const std::vector<RunePtr>& runes) {
  scoreInfo_->Clear();

  // The hands compete with their base multipliers (level 0); on a tie the earlier in the trial order wins.
  // The detectors fill the two buffers in turn, so a search allocates nothing once they have grown.
  ScoringHandAsset* bestHand = nullptr;
  float bestMultiplier = 0;
  if (gameState_) {
    for (ScoringHandAsset* hand : gameState_->ScoringHands()) {
      if (!hand || !hand->Detect(runes, candidateRunes_)) continue;
      const float multiplier = hand->GetMultiplierForLevel(0);
      if (!bestHand || multiplier > bestMultiplier) {
        std::swap(bestRunes_, candidateRunes_);
        bestHand = hand;
        bestMultiplier = multiplier;
      }
    }
  }
  if (!bestHand) return nullptr;

  const int32_t level = player_ ? player_->GetScoringHandLevel(bestHand) : 0;
  scoreInfo_->SetScoringHand(bestHand);
  scoreInfo_->SetMultiplier(bestHand->GetMultiplierForLevel(level));
  scoreInfo_->SetLevel(level);
  scoreInfo_->SetRunes(bestRunes_);
  // By position, each rune held while it is scored: a listener may change the record in between.
  for (size_t i = 0; i < scoreInfo_->Runes().size(); ++i) {
    const RunePtr rune = scoreInfo_->Runes()[i];
    scoreInfo_->AddScore(rune, static_cast<float>(rune->Rank().Value()->Points()));
  }
  return bestHand;
}

}  // namespace Tessmor::Glimmerfold
