#pragma once

#include <string>

#include "engine/assets/data_asset.h"

namespace Tessmor::Glimmerfold {

// How a record's printable form shows an asset reference: the asset's name, or "null".
inline std::string AssetText(const engine::DataAsset* asset) {
  return asset ? asset->Name() : "null";
}

}  // namespace Tessmor::Glimmerfold
