#pragma once

#include <string>

namespace Tessmor::Glimmerfold {

class SymbolAsset;
class RankAsset;

// Names a kind of rune: a symbol and a rank. Equal when both assets are the same.
struct RuneInfo {
  SymbolAsset* symbol = nullptr;
  RankAsset* rank = nullptr;

  RuneInfo() = default;
  RuneInfo(SymbolAsset* symbol, RankAsset* rank) : symbol(symbol), rank(rank) {}

  bool operator==(const RuneInfo&) const = default;
  // "RuneInfo { symbol = …, rank = … }" with the assets' names.
  std::string ToString() const;
};

}  // namespace Tessmor::Glimmerfold
