/*
 * Ties the game's types to the asset loader, loads the content folder, and works out how large a
 * hand can get. Registration gives the loader the type names that the files use, so it runs at the
 * start of each load. The load passes a callback that looks for the one configuration asset and
 * throws when it is missing, repeated or without levels. The hand size is then computed from the
 * loaded settings and fight modifiers.
 */
#include "content/game_content.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/io/paths.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/i_stage_settings.h"
#include "game/play/stages/shop_stage_settings.h"
#include "game/rules/add_mult_to_hand_effect.h"
#include "game/rules/add_mult_to_symbol_effect.h"
#include "game/rules/add_power_to_symbol_effect.h"
#include "game/rules/add_score_to_rune_with_rank_effect.h"
#include "game/rules/deck_asset.h"
#include "game/rules/fight_stage_effect_asset.h"
#include "game/rules/flush_scoring_hand_asset.h"
#include "game/rules/full_house_scoring_hand_asset.h"
#include "game/rules/heal_after_damage_dealt_effect.h"
#include "game/rules/high_card_scoring_hand_asset.h"
#include "game/rules/joker_asset.h"
#include "game/rules/one_pair_scoring_hand_asset.h"
#include "game/rules/quadruple_scoring_hand_asset.h"
#include "game/rules/rank_asset.h"
#include "game/rules/stats_effect.h"
#include "game/rules/straight_flush_hand_asset.h"
#include "game/rules/straight_scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/rules/tripple_scoring_hand_asset.h"
#include "game/rules/two_pair_scoring_hand_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/i_has_info.h"
#include "game/shell/level_asset.h"

namespace Tessmor::Glimmerfold {

// The strings are what the content files write as their type, so a class can be renamed only if
// its string stays or the files change with it. That holds for odd spellings such as
// "TrippleScoringHandAsset" too.
void RegisterGameAssetTypes(engine::AssetDatabase& database) {
  database.RegisterType<GameSettings>("GameSettings");
  database.RegisterType<LevelAsset>("LevelAsset");
  database.RegisterType<RankAsset>("RankAsset");
  database.RegisterType<SymbolAsset>("SymbolAsset");
  database.RegisterType<DeckAsset>("DeckAsset");
  database.RegisterType<JokerAsset>("JokerAsset");
  database.RegisterType<FightStageEffectAsset>("FightStageEffectAsset");
  database.RegisterType<HighCardScoringHandAsset>("HighCardScoringHandAsset");
  database.RegisterType<OnePairScoringHandAsset>("OnePairScoringHandAsset");
  database.RegisterType<TwoPairScoringHandAsset>("TwoPairScoringHandAsset");
  database.RegisterType<TrippleScoringHandAsset>("TrippleScoringHandAsset");
  database.RegisterType<StraightScoringHandAsset>("StraightScoringHandAsset");
  database.RegisterType<FlushScoringHandAsset>("FlushScoringHandAsset");
  database.RegisterType<FullHouseScoringHandAsset>("FullHouseScoringHandAsset");
  database.RegisterType<QuadrupleScoringHandAsset>("QuadrupleScoringHandAsset");
  database.RegisterType<StraightFlushHandAsset>("StraightFlushHandAsset");

  database.RegisterInterface<IHasInfo>("IHasInfo");
  database.RegisterInterface<ScoringHandAsset>("ScoringHandAsset");
  database.RegisterInterface<IStageSettings>("IStageSettings");
  database.RegisterInterface<IRuneEffect>("IRuneEffect");
  database.RegisterInterface<IHandEffect>("IHandEffect");
  database.RegisterInterface<IStatsEffect>("IStatsEffect");
  database.RegisterInterface<IAfterPlayerActionEffect>("IAfterPlayerActionEffect");

  // Records have no file of their own: they are written inside an asset's field, such as a level's
  // stages, and are tied here to the interface that the field holds.
  database.RegisterRecord<IStageSettings, FightStageSettings>("FightStageSettings");
  database.RegisterRecord<IStageSettings, ShopStageSettings>("ShopStageSettings");
  database.RegisterRecord<IRuneEffect, AddPowerToSymbolEffect>("AddPowerToSymbolEffect");
  database.RegisterRecord<IRuneEffect, AddMultToSymbolEffect>("AddMultToSymbolEffect");
  database.RegisterRecord<IRuneEffect, AddScoreToRuneWithRankEffect>("AddScoreToRuneWithRankEffect");
  database.RegisterRecord<IHandEffect, AddMultToHandEffect>("AddMultToHandEffect");
  database.RegisterRecord<IStatsEffect, StatsEffect>("StatsEffect");
  database.RegisterRecord<IAfterPlayerActionEffect, HealAfterDamageDealtEffect>("HealAfterDamageDealtEffect");
}

GameSettings* LoadGameContent(engine::AssetDatabase& database) {
  return LoadGameContent(database, engine::Paths::Combine({engine::Paths::DataPath(), "assets"}));
}

// `settings` is set from inside the callback and returned once the load has succeeded; any
// exception leaves through here, so a caller never receives a partly checked configuration.
GameSettings* LoadGameContent(engine::AssetDatabase& database, const std::string& folder) {
  RegisterGameAssetTypes(database);
  GameSettings* settings = nullptr;
  // The configuration must exist once and name a level before anything of the load is kept.
  database.LoadFolder(folder, [&](const std::vector<engine::DataAsset*>& loaded) {
    int found = 0;
    for (engine::DataAsset* asset : loaded) {
      if (auto* candidate = dynamic_cast<GameSettings*>(asset)) {
        settings = candidate;
        ++found;
      }
    }
    // This test has to come before `settings` is used, because the pointer is still null when none
    // was found. With two, it would hold the later one.
    if (found != 1)
      throw engine::AssetError(folder, "",
                               "expected exactly one GameSettings asset, found " + std::to_string(found));
    if (settings->levels.empty())
      throw engine::AssetError(settings->SourceFile(), "levels", "at least one level is required");
  });
  // Points to the asset held by the database, so it must not be used after the database is gone.
  return settings;
}

// Adds up the default size, the bonuses of all jokers and the best single modifier: 10 runes, 2
// from jokers and 1 from a modifier give 13.
int32_t MaxHandSize(const engine::AssetDatabase& database, const GameSettings& settings) {
  // Counts 0 for a null effect, an effect of another type and a negative hand size, so a penalty
  // never lowers the maximum.
  auto handBonus = [](const IStatsEffect* effect) {
    const auto* stats = dynamic_cast<const StatsEffect*>(effect);
    return stats ? std::max(stats->handSize, 0) : 0;
  };
  int32_t size = settings.defaultHandSize;
  // Joker bonuses are summed as if all the configured jokers were held together.
  for (const JokerAsset* joker : settings.jokers)
    for (const auto& effect : joker->statsEffects) size += handBonus(effect.get());
  int32_t modifierBonus = 0;
  // A fight names a single modifier, so the largest bonus counts and not the sum: modifiers of 1
  // and 2 add 2, not 3.
  for (const FightStageEffectAsset* modifier : database.All<FightStageEffectAsset>())
    modifierBonus = std::max(modifierBonus, handBonus(modifier->PlayerStatsEffect()));
  return size + modifierBonus;
}

}  // namespace Tessmor::Glimmerfold
