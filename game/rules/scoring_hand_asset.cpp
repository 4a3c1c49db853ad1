/*
 * Turns the yes or no of a subclass's Detect into a scored result. GetScore and Evaluate both move
 * the detected runes into a new ScoringHandResult; the first scores them at the given level, the
 * second at the hand's base. Read loads the authored values these use.
 */
#include "game/rules/scoring_hand_asset.h"

#include "engine/assets/asset_reader.h"
#include "game/rules/scoring_hand_result.h"

namespace Tessmor::Glimmerfold {

bool ScoringHandAsset::GetScore(const std::vector<RunePtr>& runes, int32_t level,
                                std::shared_ptr<ScoringHandResult>& result) const {
  // Reset first, so a failed detection does not leave the caller with an earlier result.
  result = nullptr;
  std::vector<RunePtr> included;
  if (!Detect(runes, included)) return false;
  result = std::make_shared<ScoringHandResult>(this, std::move(included), level, GetMultiplierForLevel(level));
  return true;
}

std::shared_ptr<ScoringHandResult> ScoringHandAsset::Evaluate(const std::vector<RunePtr>& runes) const {
  std::vector<RunePtr> included;
  if (!Detect(runes, included)) return nullptr;
  return std::make_shared<ScoringHandResult>(this, std::move(included));
}

float ScoringHandAsset::GetMultiplierForLevel(int32_t level) const {
  // In 32-bit floats and in this order, so that the shown multipliers come out exactly the same.
  const float m = multiplier_;
  const float l = static_cast<float>(level);
  // Base 2 at level 3: 6, then 1.2, then 4.2, and 6.2 with the base added. Level 0 gives the base
  // itself.
  float a = m * l;
  a = a * 0.2f;
  a = a + l;
  return m + a;
}

void ScoringHandAsset::Read(engine::AssetReader& reader) {
  reader.Read("icon", icon);
  reader.Read("label", label, engine::Need::Required);
  reader.Read("multiplier", multiplier_, engine::Need::Required);
  reader.Read("description", description);
  reader.Read("upgradeRuneVisuals", upgradeRuneVisuals);
  reader.Read("upgradeCostCurrency1", upgradeCostCurrency1, engine::Need::Required);
}

}  // namespace Tessmor::Glimmerfold
