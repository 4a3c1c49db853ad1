/*
 * Fills one table row's labels, skipping those that are not set.
 */
#include "game/play/views/hand_info_view_row_ui.h"

#include "engine/ui/text.h"
#include "game/rules/scoring_hand_asset.h"
#include "kit/util/utils.h"

namespace Tessmor::Glimmerfold {

void HandInfoViewRowUI::Set(ScoringHandAsset* asset, int32_t level, float mult) {
  handAsset = asset;
  // With a null asset the name keeps its old text, while level and multiplier still update.
  if (labelText && asset) labelText->SetText(asset->Label());
  if (levelText) levelText->SetText("LVL\r\n{0}", level + 1);
  if (multText) multText->SetText("x{0}", Brackenkit::Utils::RoundTo(mult, 1));
}

}  // namespace Tessmor::Glimmerfold
