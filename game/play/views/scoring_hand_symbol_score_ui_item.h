#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class SymbolAsset;

// One chip of the scoring-hand panel: a rune symbol's icon and the total score of that symbol's runes
// in the hand, rounded to one decimal.
class ScoringHandSymbolScoreUIItem : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> scoreText;

  float Score() const { return score; }
  void SetScore(float value);
  SymbolAsset* Symbol() const { return symbol; }
  void SetSymbol(SymbolAsset* value);

 private:
  float score = 0.0f;
  SymbolAsset* symbol = nullptr;
};

}  // namespace Tessmor::Glimmerfold
