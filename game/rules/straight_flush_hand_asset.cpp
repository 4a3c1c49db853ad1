#include "game/rules/straight_flush_hand_asset.h"

#include <algorithm>

#include "game/rules/scoring_hand_result.h"
#include "game/rules/straight_scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

std::shared_ptr<ScoringHandResult> StraightFlushHandAsset::Evaluate(const std::vector<RunePtr>& runes) const {
  for (auto& chain : StraightScoringHandAsset::GetStraights(runes)) {
    const SymbolAsset* symbol = chain.front()->Symbol();
    if (std::all_of(chain.begin(), chain.end(), [symbol](const RunePtr& r) { return r->Symbol() == symbol; }))
      return Result(std::move(chain));
  }
  return nullptr;
}

}  // namespace Tessmor::Glimmerfold
