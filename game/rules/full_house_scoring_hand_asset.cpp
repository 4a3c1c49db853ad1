/*
 * Detects a full house by finding the most held rank, then the most held among the others.
 */
#include "game/rules/full_house_scoring_hand_asset.h"

#include "game/rules/rank_count.h"

namespace Tessmor::Glimmerfold {

bool FullHouseScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  included.clear();
  const RankCount three = RankCount::MostHeld(runes);
  if (three.count < 3) return false;
  const RankCount pair = RankCount::MostHeld(runes, &three);
  if (pair.count < 2) return false;
  // With two ranks of three runes each, the limits of 3 and 2 still give five runes.
  RankCount::AppendRunesOf(runes, three.rank, included, 3);
  RankCount::AppendRunesOf(runes, pair.rank, included, 2);
  return true;
}

}  // namespace Tessmor::Glimmerfold
