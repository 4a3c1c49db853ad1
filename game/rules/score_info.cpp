/*
 * Keeps the hand record and sums it: each setter changes its field first and then publishes, so a
 * listener reading the record sees the new value, and the total is computed afresh on each read
 * rather than stored.
 */
#include "game/rules/score_info.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Tessmor::Glimmerfold {

void ScoreInfo::SetScoringHand(ScoringHandAsset* hand) {
  scoringHand_ = hand;
  Publish();
}

void ScoreInfo::SetMultiplier(float multiplier) {
  multiplier_ = multiplier;
  Publish();
}

void ScoreInfo::SetLevel(int32_t level) {
  level_ = level;
  Publish();
}

void ScoreInfo::Clear() {
  SetScoringHand(nullptr);
  runes_.clear();
  runeScores_.Clear();
  multiplier_ = 0;
  level_ = 0;
  Publish();
}

void ScoreInfo::ClearRunes() {
  runes_.clear();
  runeScores_.Clear();
  Publish();
}

void ScoreInfo::SetRunes(const std::vector<RunePtr>& runes) {
  runes_.clear();
  runeScores_.Clear();
  for (const RunePtr& rune : runes) {
    // Equal means the same object, so two runes of one symbol and rank both stay.
    if (std::find(runes_.begin(), runes_.end(), rune) != runes_.end()) continue;
    runes_.push_back(rune);
    runeScores_.Set(rune, 0.0f);
  }
  Publish();
}

// A rune missing from the map starts at 0 and then counts in the total, though Runes() does not
// gain it.
void ScoreInfo::AddScore(const RunePtr& rune, float score) {
  runeScores_.GetOrAdd(rune, 0.0f) += score;
  Publish();
}

void ScoreInfo::RemoveScore(const RunePtr& rune, float score) {
  float& current = runeScores_.GetOrAdd(rune, 0.0f);
  current = std::max(current - score, 0.0f);
  Publish();
}

void ScoreInfo::SetScore(const RunePtr& rune, float score) {
  runeScores_.Set(rune, score);
  Publish();
}

float ScoreInfo::GetScore() const {
  const float total = Total();
  engine::Log::Info("Score {0}", total);
  return total;
}

float ScoreInfo::Total() const {
  float sum = 0;
  for (const auto& [rune, score] : runeScores_) sum += score;
  return sum * multiplier_;
}

// Clear runs first so that listeners still receive the emptied record before the stream ends.
void ScoreInfo::Dispose() {
  Clear();
  scoreChanged_.Dispose();
}

}  // namespace Tessmor::Glimmerfold
