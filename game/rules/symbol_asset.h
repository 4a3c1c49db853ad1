#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/data_asset.h"

namespace Tessmor::Glimmerfold {

// A rune symbol, whose type decides what runes of it do when played. Compared by identity.
class SymbolAsset : public engine::DataAsset {
 public:
  // What a played rune of the symbol adds to: damage, armour or healing.
  enum class SymbolType : int32_t { Attack = 0, Shield = 1, Health = 2 };

  const std::string& Label() const { return label_; }
  // The name of the symbol's sprite.
  const std::string& Icon() const { return icon_; }
  SymbolType Type() const { return type_; }

  void Read(engine::AssetReader& reader) override;

 private:
  std::string label_;
  std::string icon_;
  SymbolType type_ = SymbolType::Attack;
};

}  // namespace Tessmor::Glimmerfold
