/*
 * Loads the configuration asset and derives from it what play needs before it starts. Reading
 * passes the nested groups (hands, ranks, sounds, texts) to their own readers. Preparation then
 * writes each rank's position into the rank asset itself and gives the state its own sorted list
 * of hands.
 */
#include "game/shell/game_settings.h"

#include <algorithm>

#include "engine/assets/asset_reader.h"
#include "game/rules/joker_asset.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"

namespace Tessmor::Glimmerfold {

void GameSettings::Read(engine::AssetReader& reader) {
  using engine::Need;
  reader.References("levels", levels, Need::Required);
  reader.References("symbols", symbols, Need::Required);
  reader.Object(
      "scoringHands", [this](engine::AssetReader& r) { scoringHands.Read(r); }, Need::Required);
  reader.Object(
      "ranks", [this](engine::AssetReader& r) { ranks.Read(r); }, Need::Required);
  reader.Read("runePrefab", runePrefab);
  reader.Read("upgradeRuneVisuals", upgradeRuneVisuals);
  reader.Object("sounds", [this](engine::AssetReader& r) { sounds.Read(r); });
  reader.References("jokers", jokers);
  reader.References("defaultJokers", defaultJokers);
  reader.Read("scoringHandSize", scoringHandSize);
  reader.Read("defaultHandSize", defaultHandSize);
  reader.Object("textSettings", [this](engine::AssetReader& r) { textSettings.Read(r); });
}

void PrepareForPlay(const GameSettings& settings, GameState& state) {
  std::vector<RankAsset*> ranks = settings.ranks.AsArray();
  // Empty slots are skipped but still counted, so a rank's number depends only on its slot: the 10
  // gets 4 even if the king is missing.
  for (size_t i = 0; i < ranks.size(); ++i)
    if (ranks[i]) ranks[i]->SetRankIndex(static_cast<int32_t>(i));
  std::vector<ScoringHandAsset*> hands = settings.scoringHands.AsArray();
  // The comparison dereferences both hands, so all hand slots must be filled by now. Scores 20,
  // 10, 20 become 10, 20, 20, with the two equal hands in their former order. Only the local array
  // is sorted.
  std::stable_sort(hands.begin(), hands.end(),
                   [](const ScoringHandAsset* a, const ScoringHandAsset* b) { return a->Score() < b->Score(); });
  state.SetScoringHands(std::move(hands));
}

}  // namespace Tessmor::Glimmerfold
