#pragma once

#include <cstdint>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/rules/ordered_map.h"
#include "game/rules/rune.h"

namespace Tessmor::Glimmerfold {

class ScoringHandAsset;

// The score of the currently selected hand: the recognised hand, its level and multiplier, the included
// runes and a score per included rune. Every change publishes ScoreChanged with the record itself.
class ScoreInfo {
 public:
  ScoreInfo() = default;
  ~ScoreInfo() = default;
  ScoreInfo(const ScoreInfo&) = delete;
  ScoreInfo& operator=(const ScoreInfo&) = delete;

  // Published after every change, with this record.
  engine::Observable<ScoreInfo*> ScoreChanged() const { return scoreChanged_.AsObservable(); }

  // The recognised hand, or nullptr.
  ScoringHandAsset* ScoringHand() const { return scoringHand_; }
  void SetScoringHand(ScoringHandAsset* hand);
  // The included runes, without duplicates.
  const std::vector<RunePtr>& Runes() const { return runes_; }
  // The score of each rune, in the order the runes were scored.
  const OrderedMap<RunePtr, float>& RuneScores() const { return runeScores_; }
  float Multiplier() const { return multiplier_; }
  void SetMultiplier(float multiplier);
  int32_t Level() const { return level_; }
  void SetLevel(int32_t level);

  // No hand, no runes, multiplier and level 0; publishes twice (first with the old values in place).
  void Clear();
  void ClearRunes();
  // The runes (each once, in order), each with score 0.
  void SetRunes(const std::vector<RunePtr>& runes);
  void AddScore(const RunePtr& rune, float score);
  // Lowers the rune's score, never below 0.
  void RemoveScore(const RunePtr& rune, float score);
  void SetScore(const RunePtr& rune, float score);
  // The hand's total: the sum of the rune scores times the multiplier. Each reading is logged.
  float GetScore() const;
  // The same total without the log line: for weighing a hand that nobody plays.
  float Total() const;
  // Clears, then ends ScoreChanged.
  void Dispose();

 private:
  void Publish() { scoreChanged_.OnNext(this); }

  engine::Subject<ScoreInfo*> scoreChanged_;
  ScoringHandAsset* scoringHand_ = nullptr;
  std::vector<RunePtr> runes_;
  OrderedMap<RunePtr, float> runeScores_;
  float multiplier_ = 0;
  int32_t level_ = 0;
};

}  // namespace Tessmor::Glimmerfold
