/*
 * Ties the selection to the best-hand search and manages jokers, draws, discards and hand levels.
 * The constructor subscribes to selection changes, and each one passes the selected runes to the
 * scoring hand.
 */
#include "game/rules/player.h"

#include "game/rules/entity_stats.h"
#include "game/shell/game_state.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

Player::Player() : deck_(std::make_unique<Glimmerfold::Deck>()) {
  GameState* gameState = nullptr;
  Brackenkit::ServiceLocator::GetService(gameState);
  // If no GameState was found, the search has no hands to try and the score stays empty.
  playerScoringHand_ = std::make_shared<Glimmerfold::PlayerScoringHand>(this, gameState);
  disposables_.Add(selectedRunes_.Changed().Subscribe(
      [this](const ReadOnlyList<RunePtr>& selection) { UpdateScoringHand(selection); }));
  disposables_.Add(engine::Disposable([scoringHand = playerScoringHand_] { scoringHand->Dispose(); }));
}

Player::~Player() {
  // The subscription captures this, so it must end before the members are destroyed.
  disposables_.Dispose();
}

void Player::UpdateScoringHand(const ReadOnlyList<RunePtr>& selection) {
  playerScoringHand_->UpdateHandInfo(selection.ToVector());
}

bool Player::AddJoker(const JokerPtr& joker) {
  if (!joker || jokers_.Contains(joker)) return false;
  jokers_.Add(joker);
  return true;
}

bool Player::Draw() {
  if (!stats_) return false;
  // With a hand size of 8 and 5 active runes, 3 are requested.
  const int32_t missing = stats_->HandSize().Value() - deck_->ActiveRunes().Count();
  if (missing <= 0) return false;
  return deck_->Draw(missing) > 0;
}

void Player::DiscardSelected() {
  for (const RunePtr& rune : selectedRunes_.Items().ToVector()) deck_->Discard(rune);
  selectedRunes_.Clear();
}

void Player::LevelUpScoringHand(const ScoringHandAsset* asset) {
  ++scoringHandLevels_[asset];
}

int32_t Player::GetScoringHandLevel(const ScoringHandAsset* asset) {
  // Looking up an unknown hand also enters it with level 0.
  return scoringHandLevels_[asset];
}

}  // namespace Tessmor::Glimmerfold
