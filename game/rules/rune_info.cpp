/*
 * Renders a symbol and rank pair as one line of text, leaving each asset's wording to AssetText.
 */
#include "game/rules/rune_info.h"

#include "game/rules/asset_text.h"
#include "game/rules/rank_asset.h"
#include "game/rules/symbol_asset.h"

namespace Tessmor::Glimmerfold {

std::string RuneInfo::ToString() const {
  return "RuneInfo { symbol = " + AssetText(symbol) + ", rank = " + AssetText(rank) + " }";
}

}  // namespace Tessmor::Glimmerfold
