/*
 * Keeps a chip's score and symbol and mirrors them into its text and image.
 */
#include "game/play/views/scoring_hand_symbol_score_ui_item.h"

#include "engine/assets/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/symbol_asset.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold {

void ScoringHandSymbolScoreUIItem::SetScore(float value) {
  // Stored unrounded, so a caller that keeps adding to Score() gathers no rounding error from the
  // display.
  score = value;
  if (scoreText) scoreText->SetText(engine::Text::FormatNumber(Brackenkit::Utils::RoundTo(value, 1)));
}

void ScoringHandSymbolScoreUIItem::SetSymbol(SymbolAsset* value) {
  symbol = value;
  if (icon) icon->SetSprite(value ? engine::Resources::LoadSprite(value->Icon()) : nullptr);
}

}  // namespace Tessmor::Glimmerfold
