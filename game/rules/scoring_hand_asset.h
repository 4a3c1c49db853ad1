#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/template_reference.h"
#include "game/rules/i_scoring_hand.h"

namespace Tessmor::Glimmerfold {

class SymbolAsset;
class PickUpItem;

// One of the nine poker-style scoring hands: an authored base multiplier and upgrade price, and a
// detector (Evaluate) in each subclass. Hands are compared by identity and keep no state of their own.
class ScoringHandAsset : public engine::DataAsset, public IScoringHand {
 public:
  // The name of the hand's sprite.
  std::string icon;
  std::string label;
  std::string description;
  // Authored; the shop takes its visual from the configuration.
  engine::TemplateReference<PickUpItem> upgradeRuneVisuals;
  // The price of one level of the hand, in run currency.
  int32_t upgradeCostCurrency1 = 0;

  const std::string& Label() const override { return label; }
  float Multiplier() const override { return multiplier_; }
  void SetMultiplier(float multiplier) { multiplier_ = multiplier; }
  float Score() const override { return multiplier_; }
  bool GetScore(const std::vector<RunePtr>& runes, int32_t level,
                std::shared_ptr<ScoringHandResult>& result) const override;
  // The detected hand at the base multiplier and level 1, or nullptr when the runes do not hold it.
  std::shared_ptr<ScoringHandResult> Evaluate(const std::vector<RunePtr>& runes) const;
  // The detector: whether `runes` hold the hand, with the runes it includes in `included` (cleared
  // first; empty when not). Allocates nothing once `included` has room for the selection.
  virtual bool Detect(const std::vector<RunePtr>& runes, std::vector<RunePtr>& included) const = 0;

  // The multiplier at a hand level: each level adds a fifth of the base and 1.
  float GetMultiplierForLevel(int32_t level) const;

  // Read by no code.
  std::unordered_map<const SymbolAsset*, float>& PointsBySymbol() { return pointsBySymbol_; }
  void SetPointsBySymbol(std::unordered_map<const SymbolAsset*, float> points) {
    pointsBySymbol_ = std::move(points);
  }

  void Read(engine::AssetReader& reader) override;

 protected:
  ScoringHandAsset() = default;

 private:
  float multiplier_ = 1;
  std::unordered_map<const SymbolAsset*, float> pointsBySymbol_;
};

}  // namespace Tessmor::Glimmerfold
