#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/template_reference.h"
#include "game/shell/rank_settings.h"
#include "game/shell/scoring_hand_settings.h"
#include "game/shell/sound_settings.h"
#include "game/shell/text_settings.h"

namespace Tessmor::Glimmerfold {

class GameState;

class LevelAsset;
class SymbolAsset;
class JokerAsset;
class RuneVisuals;
class HandUpgradeRuneVisuals;

// The game's one configuration asset: levels, symbols, hands, ranks, visual and sound templates, jokers,
// hand sizes and the text-colouring rules. Read-only at run time, except that the start-up numbers the
// ranks.
class GameSettings : public engine::DataAsset {
 public:
  // The levels in play order; at least one.
  std::vector<LevelAsset*> levels;
  // Every rune symbol.
  std::vector<SymbolAsset*> symbols;
  ScoringHandSettings scoringHands;
  RankSettings ranks;
  // The visual template of every rune.
  engine::TemplateReference<RuneVisuals> runePrefab;
  // The visual template of a hand upgrade in the shop.
  engine::TemplateReference<HandUpgradeRuneVisuals> upgradeRuneVisuals;
  SoundSettings sounds;
  // Every joker that a save file may name.
  std::vector<JokerAsset*> jokers;
  // The jokers unlocked from the start.
  std::vector<JokerAsset*> defaultJokers;
  // The most runes that can be selected for one play.
  int32_t scoringHandSize = 5;
  // The player's hand size at the start of every fight, before the jokers' stats effects.
  int32_t defaultHandSize = 10;
  TextSettings textSettings;

  void Read(engine::AssetReader& reader) override;
};

// Prepares the content for play as start-up does: numbers the ranks (ace 0, king 1 … 2 = 12) and puts
// the nine hands into `state` in the order the best-hand search tries them (ascending score, stable,
// so equal scores keep the order straight flush … high card).
void PrepareForPlay(const GameSettings& settings, GameState& state);

}  // namespace Tessmor::Glimmerfold
