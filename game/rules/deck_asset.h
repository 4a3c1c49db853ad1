#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "game/shell/i_has_info.h"
#include "kit/collections/count.h"

namespace Tessmor::Glimmerfold {

class RankAsset;
class SymbolAsset;

// A deck definition: for each rank, how many runes of each symbol the deck holds.
class DeckAsset : public engine::DataAsset, public IHasInfo {
 public:
  // One row of the deck: a rank and the number of runes per symbol.
  struct DeckRuneInfo {
    RankAsset* rank = nullptr;
    std::vector<Brackenkit::Count<SymbolAsset*>> symbols;

    bool operator==(const DeckRuneInfo&) const = default;
    // "DeckRuneInfo { rank = …, symbols = [Count { count = …, element = … }, …] }".
    std::string ToString() const;
  };

  // The rows in authored order.
  std::vector<DeckRuneInfo> runeInfos;

  const std::string& Icon() const override { return icon_; }
  const std::string& Category() const override { return category_; }
  const std::string& Label() const override { return label_; }
  const std::string& Description() const override { return description_; }

  void Read(engine::AssetReader& reader) override;

 private:
  // The number of runes the deck makes, for the authoring side.
  int32_t NumRunes() const;

  std::string icon_;
  std::string label_;
  std::string description_;
  std::string category_ = "Deck";
};

}  // namespace Tessmor::Glimmerfold
