/*
 * Loads a deck definition from its asset text, renders its rows as text and adds up its size.
 * Reading nests: each entry of the outer list becomes a row, each inner entry becomes a count with
 * its symbol, and a row is moved into the deck once its pairs are in. Rows and pairs therefore
 * keep the order in which they were authored.
 */
#include "game/rules/deck_asset.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/asset_text.h"
#include "game/rules/rank_asset.h"
#include "game/rules/symbol_asset.h"

namespace Tessmor::Glimmerfold {

std::string DeckAsset::DeckRuneInfo::ToString() const {
  std::string text = "DeckRuneInfo { rank = " + AssetText(rank) + ", symbols = [";
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0) text += ", ";
    text += "Count { count = " + std::to_string(symbols[i].count) +
            ", element = " + AssetText(symbols[i].element) + " }";
  }
  return text + "] }";
}

int32_t DeckAsset::NumRunes() const {
  int32_t total = 0;
  for (const auto& row : runeInfos)
    for (const auto& pair : row.symbols) total += pair.count;
  return total;
}

void DeckAsset::Read(engine::AssetReader& reader) {
  using engine::Need;
  reader.Objects(
      "runeInfos",
      [this](engine::AssetReader& row) {
        DeckRuneInfo info;
        row.Reference("rank", info.rank, Need::Required);
        row.Objects("symbols", [&info](engine::AssetReader& pair) {
          Brackenkit::Count<SymbolAsset*> count;
          pair.Read("count", count.count, Need::Required);
          pair.Reference("element", count.element, Need::Required);
          // Zero passes this check and adds nothing to the total in NumRunes, whereas a negative
          // count would lower it.
          if (count.count < 0) pair.Fail("count", "a deck cannot hold a negative number of runes");
          info.symbols.push_back(count);
        });
        runeInfos.push_back(std::move(info));
      },
      Need::Required);
  reader.Read("icon", icon_);
  reader.Read("label", label_);
  reader.Read("description", description_);
}

}  // namespace Tessmor::Glimmerfold
