#pragma once

#include <vector>

namespace engine {
class AssetReader;
}

namespace Tessmor::Glimmerfold {

class ScoringHandAsset;

// The nine scoring hands of the configuration, one slot per hand.
struct ScoringHandSettings {
  ScoringHandAsset* straightFlush = nullptr;
  ScoringHandAsset* forOfAKind = nullptr;
  ScoringHandAsset* fullHouse = nullptr;
  ScoringHandAsset* flush = nullptr;
  ScoringHandAsset* straight = nullptr;
  ScoringHandAsset* threeOfAKind = nullptr;
  ScoringHandAsset* twoPair = nullptr;
  ScoringHandAsset* onePair = nullptr;
  ScoringHandAsset* highCard = nullptr;

  // A new array of the nine hands from straight flush to high card; a slot not authored gives nullptr.
  std::vector<ScoringHandAsset*> AsArray() const;

  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Glimmerfold
