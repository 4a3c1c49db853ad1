#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/data_asset.h"

namespace Tessmor::Glimmerfold {

// A rune rank (ace, king, … 2) with the points a rune of it scores. Compared by identity.
class RankAsset : public engine::DataAsset {
 public:
  const std::string& Label() const { return label_; }
  // The name of the rank's sprite.
  const std::string& Icon() const { return icon_; }
  // The base score a rune of this rank adds when it is scored.
  int32_t Points() const { return points_; }

  // The order of the rank, ace 0 down to 2 = 12; numbered by the start-up before anything is scored.
  int32_t RankIndex() const { return rankIndex_; }
  void SetRankIndex(int32_t index) { rankIndex_ = index; }

  void Read(engine::AssetReader& reader) override;

 private:
  std::string label_;
  std::string icon_;
  int32_t points_ = 0;
  int32_t rankIndex_ = 0;
};

}  // namespace Tessmor::Glimmerfold
