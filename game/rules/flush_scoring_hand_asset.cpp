#include "game/rules/flush_scoring_hand_asset.h"

namespace Tessmor::Glimmerfold {

bool FlushScoringHandAsset::Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const {
  included.clear();
  if (runes.size() < 5) return false;
  // The symbol held by the most runes, the first met on a tie; all its runes, in input order.
  const SymbolAsset* best = nullptr;
  size_t bestCount = 0;
  for (size_t i = 0; i < runes.size(); ++i) {
    const SymbolAsset* symbol = runes[i]->Symbol();
    bool firstOfSymbol = true;
    for (size_t j = 0; j < i && firstOfSymbol; ++j) firstOfSymbol = runes[j]->Symbol() != symbol;
    if (!firstOfSymbol) continue;
    size_t count = 0;
    for (const RunePtr& rune : runes) count += rune->Symbol() == symbol ? 1 : 0;
    if (count > bestCount) {
      best = symbol;
      bestCount = count;
    }
  }
  if (bestCount < 5) return false;
  for (const RunePtr& rune : runes)
    if (rune->Symbol() == best) included.push_back(rune);
  return true;
}

}  // namespace Tessmor::Glimmerfold
