#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/rx/disposable.h"
#include "game/rules/deck.h"
#include "game/rules/joker.h"
#include "game/rules/player_scoring_hand.h"
#include "kit/collections/reactive_list.h"

namespace Tessmor::Glimmerfold {

namespace Stages {
class EntityStats;
}
class ScoringHandAsset;

// The player of one level run: the deck, the owned jokers, the selected runes, the scoring-hand levels,
// the best-hand search over the selection and the fighter stats of the current fight. Nothing of it is
// saved. Made with std::make_shared.
class Player {
 public:
  using JokerPtr = std::shared_ptr<Joker>;

  // Takes the GameState from the service locator; every change of the selection re-runs the best-hand
  // search at once.
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  Glimmerfold::Deck& Deck() { return *deck_; }
  const Glimmerfold::Deck& Deck() const { return *deck_; }
  // The owned jokers in the order of purchase; their hooks run in this order.
  ReactiveList<JokerPtr>& Jokers() { return jokers_; }
  const ReactiveList<JokerPtr>& Jokers() const { return jokers_; }
  // The runes selected for the next play, in selection order.
  ReactiveList<RunePtr>& SelectedRunes() { return selectedRunes_; }
  const ReactiveList<RunePtr>& SelectedRunes() const { return selectedRunes_; }
  // The upgrade level of each hand entered so far; a hand not in it has level 0.
  const std::unordered_map<const ScoringHandAsset*, int32_t>& ScoringHandLevels() const {
    return scoringHandLevels_;
  }
  Glimmerfold::PlayerScoringHand& PlayerScoringHand() { return *playerScoringHand_; }
  const Glimmerfold::PlayerScoringHand& PlayerScoringHand() const { return *playerScoringHand_; }
  // The player's stats in the current fight; empty until the first fight sets them.
  const std::shared_ptr<Stages::EntityStats>& Stats() const { return stats_; }
  void SetStats(std::shared_ptr<Stages::EntityStats> stats) { stats_ = std::move(stats); }

  // Appends the joker unless it is empty or already owned; true when added.
  bool AddJoker(const JokerPtr& joker);
  // Draws the hand up to the hand size; true when at least one rune was drawn.
  bool Draw();
  // Discards every selected rune, in selection order, then empties the selection.
  void DiscardSelected();
  // Raises the hand's level by one.
  void LevelUpScoringHand(const ScoringHandAsset* asset);
  // The player's level of the hand (0 for a hand never upgraded).
  int32_t GetScoringHandLevel(const ScoringHandAsset* asset);

 private:
  void UpdateScoringHand(const ReadOnlyList<RunePtr>& selection);

  std::unique_ptr<Glimmerfold::Deck> deck_;
  ReactiveList<JokerPtr> jokers_;
  ReactiveList<RunePtr> selectedRunes_;
  std::unordered_map<const ScoringHandAsset*, int32_t> scoringHandLevels_;
  std::shared_ptr<Glimmerfold::PlayerScoringHand> playerScoringHand_;
  std::shared_ptr<Stages::EntityStats> stats_;
  engine::DisposableBag disposables_;
};

}  // namespace Tessmor::Glimmerfold
