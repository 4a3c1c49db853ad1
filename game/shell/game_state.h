#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/ordered_map.h"
#include "game/rules/ordered_set.h"

namespace Tessmor::Glimmerfold {

class LevelAsset;
class JokerAsset;
class ScoringHandAsset;

// The player's persistent state in memory, which the save file mirrors. One lives for the whole
// process; the map and the set are never replaced, only cleared and refilled.
class GameState {
 public:
  // The saved currency; play never changes it.
  int32_t currency1 = 0;
  // Wins per level, in the order the levels were first entered.
  OrderedMap<LevelAsset*, int32_t> numLevelsCompleted;
  // The jokers that shops may offer.
  OrderedSet<JokerAsset*> unlockedJokers;
  bool vexAdConsent = false;
  bool vexAnalyticsConsent = false;
  bool onboardingLevelCompleted = false;

  // The nine scoring hands in the order in which the best-hand search tries them; empty until start-up.
  const std::vector<ScoringHandAsset*>& ScoringHands() const { return scoringHands_; }
  void SetScoringHands(std::vector<ScoringHandAsset*> hands) { scoringHands_ = std::move(hands); }

 private:
  std::vector<ScoringHandAsset*> scoringHands_;
};

}  // namespace Tessmor::Glimmerfold
