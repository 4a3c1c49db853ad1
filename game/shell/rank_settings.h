#pragma once

#include <vector>

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

class RankAsset;

// The thirteen ranks of the configuration, from the ace down to the 2.
struct RankSettings {
  RankAsset* ace = nullptr;
  RankAsset* king = nullptr;
  RankAsset* queen = nullptr;
  RankAsset* jack = nullptr;
  RankAsset* rank10 = nullptr;
  RankAsset* rank9 = nullptr;
  RankAsset* rank8 = nullptr;
  RankAsset* rank7 = nullptr;
  RankAsset* rank6 = nullptr;
  RankAsset* rank5 = nullptr;
  RankAsset* rank4 = nullptr;
  RankAsset* rank3 = nullptr;
  RankAsset* rank2 = nullptr;

  // A new array of the thirteen ranks from the ace to the 2; a slot not authored gives nullptr.
  std::vector<RankAsset*> AsArray() const;
  // Sets `rank` to a slot chosen uniformly with the engine's shared random generator.
  void GetRandom(RankAsset*& rank) const;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
