#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "game/rules/ordered_map.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class ScoreInfo;
class ScoringHandSymbolScoreUIItem;
class SymbolAsset;

// The fight's live panel of the selected hand: the recognised hand's name, its level, its multiplier
// and one chip per rune symbol with that symbol's total score. It follows the registered level
// player's score while it is active; the chip of a symbol new to the panel goes in front.
class ScoringHandView : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::RectTransform> multiplierContainer;
  engine::Ref<engine::Text> multiplierText;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> scoringHandLabel;
  engine::Template<ScoringHandSymbolScoreUIItem> scoreUIItemPrefab;
  engine::Ref<engine::RectTransform> scoringHandsUIContainer;

  // Redraws the panel from `info`.
  void ScoreChanged(ScoreInfo* info);

  engine::RectTransform* RectTransform();
  engine::RectTransform* MultiplierContainer() const { return multiplierContainer.Get(); }
  // The chips on show, by symbol, in the order they were made.
  const OrderedMap<SymbolAsset*, engine::Ref<ScoringHandSymbolScoreUIItem>>& SymbolScores() const {
    return symbolScores;
  }

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  engine::DisposableBag disposables;
  OrderedMap<SymbolAsset*, engine::Ref<ScoringHandSymbolScoreUIItem>> symbolScores;
  std::shared_ptr<ScoreInfo> scoreInfo;
};

}  // namespace Tessmor::Glimmerfold
