/*
 * Fills a symbol from its asset, turning the text of its type into the enum by exact,
 * case-sensitive comparison.
 */
#include "game/rules/symbol_asset.h"

#include "engine/assets/asset_reader.h"

namespace Tessmor::Glimmerfold {

void SymbolAsset::Read(engine::AssetReader& reader) {
  reader.Read("label", label_, engine::Need::Required);
  reader.Read("icon", icon_);
  std::string type;
  reader.Read("type", type, engine::Need::Required);
  if (type == "Attack") {
    type_ = SymbolType::Attack;
  } else if (type == "Shield") {
    type_ = SymbolType::Shield;
  } else if (type == "Health") {
    type_ = SymbolType::Health;
  } else {
    // The failure names the field and the text found; type_ is not assigned on this path.
    reader.Fail("type", "'" + type + "' is not a symbol type (Attack, Shield, Health)");
  }
}

}  // namespace Tessmor::Glimmerfold
