/*
 * Adds a fixed score to a rune when its current rank appears in a list read from the asset, and
 * returns a completed task either way.
 */
#include "game/rules/add_score_to_rune_with_rank_effect.h"

#include <algorithm>

#include "engine/assets/asset_reader.h"
#include "game/rules/rank_asset.h"
#include "game/rules/score_info.h"

namespace Tessmor::Glimmerfold {

engine::Task<> AddScoreToRuneWithRankEffect::EvaluateRune(std::shared_ptr<Player> player,
                                                          std::shared_ptr<ScoreInfo> hand, RunePtr rune) {
  (void)player;
  // Ranks match by asset pointer, and an empty list matches nothing. The null checks must come
  // before the rank is read.
  if (hand && rune && std::find(ranks.begin(), ranks.end(), rune->Rank().Value()) != ranks.end())
    hand->AddScore(rune, static_cast<float>(score));
  return engine::Task<>::CompletedTask();
}

void AddScoreToRuneWithRankEffect::Read(engine::AssetReader& reader) {
  reader.Read("score", score);
  reader.References("ranks", ranks);
}

}  // namespace Tessmor::Glimmerfold
