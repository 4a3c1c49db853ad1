/*
 * Builds a complete miniature game configuration from JSON text in memory and makes it available
 * to tests. The constructor writes one text per asset, loads them all into the database, looks up
 * the settings and symbols, prepares the play state and registers settings and state with the
 * service locator; the destructor undoes the registration. Registered services are global, so a
 * test keeps one instance alive for as long as the code it runs may ask for them.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "game/rules/rank_asset.h"
#include "game/rules/rune.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {

// A small, fixed set of ranks, symbols and hands for the rules' tests, loaded through the real loader and
// prepared as the start-up prepares the real content: the hands ordered for the search, the ranks
// numbered, the configuration and the game state registered as services.
class RulesTestContent {
 public:
  RulesTestContent() {
    // Keeps the console quiet for the life of this object; the destructor turns it on again,
    // whatever the setting was before.
    engine::Log::SetConsoleEnabled(false);
    std::vector<engine::AssetDatabase::SourceText> sources;
    const char* rankNames[] = {"ace",   "king",  "queen", "jack",  "rank10", "rank9", "rank8",
                               "rank7", "rank6", "rank5", "rank4", "rank3",  "rank2"};
    // Matched to rankNames by index, so both arrays must keep the same order and 13 entries.
    const int points[] = {11, 10, 10, 10, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    std::string rankSlots;
    for (int i = 0; i < 13; ++i) {
      sources.push_back({std::string(rankNames[i]) + ".json",
                         R"({"$type": "RankAsset", "label": ")" + std::string(rankNames[i]) +
                             R"(", "points": )" + std::to_string(points[i]) + "}"});
      // The first name is the slot in the settings and the second the asset it refers to. They are
      // equal here, giving "ace": "ace", with a comma before every entry but the first.
      rankSlots += std::string(i ? ", " : "") + "\"" + rankNames[i] + "\": \"" + rankNames[i] + "\"";
    }
    sources.push_back({"fire.json", R"({"$type": "SymbolAsset", "label": "Fire", "type": "Attack"})"});
    sources.push_back({"blade.json", R"({"$type": "SymbolAsset", "label": "Blade", "type": "Attack"})"});
    sources.push_back({"ward.json", R"({"$type": "SymbolAsset", "label": "Ward", "type": "Shield"})"});
    sources.push_back({"bloom.json", R"({"$type": "SymbolAsset", "label": "Bloom", "type": "Health"})"});
    struct Hand {
      const char* name;
      const char* type;
      int multiplier;
    };
    // `type` must be spelled exactly as the asset type is registered, and `name` serves as file
    // name, label and slot alike, so changing one here changes all three.
    const Hand hands[] = {
        {"highCard", "HighCardScoringHandAsset", 1},    {"onePair", "OnePairScoringHandAsset", 2},
        {"twoPair", "TwoPairScoringHandAsset", 3},      {"threeOfAKind", "TrippleScoringHandAsset", 4},
        {"straight", "StraightScoringHandAsset", 5},    {"flush", "FlushScoringHandAsset", 6},
        {"fullHouse", "FullHouseScoringHandAsset", 7},  {"forOfAKind", "QuadrupleScoringHandAsset", 9},
        {"straightFlush", "StraightFlushHandAsset", 12}};
    std::string handSlots;
    for (const Hand& hand : hands) {
      sources.push_back({std::string(hand.name) + ".json",
                         std::string(R"({"$type": ")") + hand.type + R"(", "label": ")" + hand.name +
                             R"(", "multiplier": )" + std::to_string(hand.multiplier) +
                             R"(, "upgradeCostCurrency1": 3})"});
      handSlots +=
          std::string(handSlots.empty() ? "" : ", ") + "\"" + hand.name + "\": \"" + hand.name + "\"";
    }
    // A single fight stage is enough to give the settings below a level to refer to.
    sources.push_back({"level.json", R"({"$type": "LevelAsset", "stages": [{"$type": "FightStageSettings",
                        "requiredPoints": 100}]})"});
    sources.push_back({"settings.json", R"({"$type": "GameSettings", "levels": ["level"],
                        "symbols": ["fire", "blade", "ward", "bloom"], "scoringHands": {)" +
                                            handSlots + R"(}, "ranks": {)" + rankSlots + "}}"});
    // The types must be known before loading, because each text names its class in "$type".
    RegisterGameAssetTypes(database);
    database.LoadTexts(sources);

    // Assets are found by file name without the extension. The settings are dereferenced a few
    // lines down, so their text has to load.
    settings = database.Find<GameSettings>("settings");
    fire = database.Find<SymbolAsset>("fire");
    blade = database.Find<SymbolAsset>("blade");
    ward = database.Find<SymbolAsset>("ward");
    bloom = database.Find<SymbolAsset>("bloom");
    // Runs before registration, so whoever fetches the services gets them already prepared.
    PrepareForPlay(*settings, state);
    Brackenkit::ServiceLocator::RegisterService(settings);
    // The locator is given the address of a member, so this object must stay where it is while
    // registered; a copy would not be the registered state.
    Brackenkit::ServiceLocator::RegisterService(&state);
  }

  ~RulesTestContent() {
    // The destructor body runs before the members are destroyed, so the locator lets go of both
    // pointers while they are still valid.
    Brackenkit::ServiceLocator::RemoveService(settings);
    Brackenkit::ServiceLocator::RemoveService(&state);
    engine::Log::SetConsoleEnabled(true);
  }

  // Orders the hands for the search by ascending base multiplier, keeping the authored order on ties.
  void OrderHands() { PrepareForPlay(*settings, state); }

  RankAsset* Rank(const std::string& name) const { return database.Find<RankAsset>(name); }
  ScoringHandAsset* Hand(const std::string& name) const { return database.Find<ScoringHandAsset>(name); }
  // Each call makes a new Rune, so two with the same symbol and rank are still separate objects.
  RunePtr Make(SymbolAsset* symbol, const std::string& rank) const {
    return std::make_shared<Rune>(symbol, Rank(rank));
  }

  engine::AssetDatabase database;
  GameState state;
  // This pointer and the symbols below are looked up in `database`; use them only while this
  // object lives.
  GameSettings* settings = nullptr;
  SymbolAsset* fire = nullptr;
  SymbolAsset* blade = nullptr;
  SymbolAsset* ward = nullptr;
  SymbolAsset* bloom = nullptr;
};

}  // namespace Tessmor::Glimmerfold
