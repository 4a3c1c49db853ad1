#pragma once

#include <cstdint>
#include <memory>

#include "engine/rx/reactive_property.h"
#include "game/rules/visuals_owner.h"

namespace Tessmor::Glimmerfold {

class SymbolAsset;
class RankAsset;

// One rune, the game's card: a symbol and a rank, with a level and an on-screen visual. Runes are shared
// by pointer and compared by identity.
class Rune : public VisualsOwner {
 public:
  enum class RuneTypes : int32_t { Normal = 0, Upgrade = 1 };

  // A rune of that type with no symbol and no rank.
  explicit Rune(RuneTypes type);
  // A normal rune of that symbol and rank.
  Rune(SymbolAsset* symbol, RankAsset* rank);

  SymbolAsset* Symbol() const { return symbol_; }
  void SetSymbol(SymbolAsset* symbol) { symbol_ = symbol; }
  engine::ReactiveProperty<RankAsset*>& Rank() { return rank_; }
  const engine::ReactiveProperty<RankAsset*>& Rank() const { return rank_; }
  // The rune's level, 0 at creation.
  engine::ReactiveProperty<int32_t>& Level() { return level_; }
  const engine::ReactiveProperty<int32_t>& Level() const { return level_; }
  RuneTypes RuneType() const { return runeType_; }
  // Whether the rune is on the board; false at creation.
  engine::ReactiveProperty<bool>& IsActive() { return isActive_; }
  const engine::ReactiveProperty<bool>& IsActive() const { return isActive_; }
  bool isActive() const { return isActive_.Value(); }

 protected:
  IVisuals* CreateVisuals() override;

 private:
  SymbolAsset* symbol_ = nullptr;
  engine::ReactiveProperty<RankAsset*> rank_{nullptr};
  engine::ReactiveProperty<int32_t> level_{0};
  RuneTypes runeType_ = RuneTypes::Normal;
  engine::ReactiveProperty<bool> isActive_{false};
};

using RunePtr = std::shared_ptr<Rune>;

}  // namespace Tessmor::Glimmerfold
