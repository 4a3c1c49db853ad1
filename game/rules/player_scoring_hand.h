#pragma once

#include <memory>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "game/rules/rune.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

class Player;
class GameState;
class ScoringHandAsset;

// The player's best-hand search: judges the selection as the best of the scoring hands and fills the
// one ScoreInfo of the run.
class PlayerScoringHand {
 public:
  PlayerScoringHand(Player* player, GameState* gameState);
  ~PlayerScoringHand();
  PlayerScoringHand(const PlayerScoringHand&) = delete;
  PlayerScoringHand& operator=(const PlayerScoringHand&) = delete;

  // The score of the current selection; the same object for the whole run.
  const std::shared_ptr<Glimmerfold::ScoreInfo>& ScoreInfo() const { return scoreInfo_; }
  engine::Observable<Glimmerfold::ScoreInfo*> ScoreChanged() const { return scoreInfo_->ScoreChanged(); }

  // Runs the best-hand search over `runes`.
  void SetRunes(const std::vector<RunePtr>& runes) { UpdateHandInfo(runes); }
  // Runs the same search without writing it to the log: for weighing a hand that nobody plays, as the
  // content checks do before the game starts.
  void Weigh(const std::vector<RunePtr>& runes) { Search(runes); }
  // Disposes the ScoreInfo.
  void Dispose();

 private:
  friend class Player;

  // The best-hand search, with the hand it found (or that it found none) in the log.
  void UpdateHandInfo(const std::vector<RunePtr>& runes);
  // The best-hand search: the hand with the strictly greatest base multiplier wins (the earlier in the
  // trial order on a tie), and is then scored at the player's level of that hand. The hand found, or
  // nullptr.
  ScoringHandAsset* Search(const std::vector<RunePtr>& runes);

  std::shared_ptr<Glimmerfold::ScoreInfo> scoreInfo_;
  // The search's scratch: the best hand's runes so far and the hand being tried.
  std::vector<RunePtr> bestRunes_;
  std::vector<RunePtr> candidateRunes_;
  engine::DisposableBag disposables_;
  GameState* gameState_;
  Player* player_;
};

}  // namespace Tessmor::Glimmerfold
