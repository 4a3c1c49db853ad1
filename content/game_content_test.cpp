/*
 * Holds the real content folder to the rules that play depends on, then breaks copies of it and
 * expects the load to fail. GameContentTest loads everything afresh for each test and prepares it
 * as the start-up does, and BrokenTutorialTest adds a set of numbers to that fixture.
 * BrokenContentTest starts with an empty database and a temporary copy of the folder, edits or
 * removes one file and then loads. Many checks compare the settings' lists with everything in the
 * database, so a new asset file that no list names makes a test fail.
 */
#include "content/game_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_names.h"
#include "content/tutorial_content.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/shop_stage_settings.h"
#include "game/rules/add_mult_to_hand_effect.h"
#include "game/rules/add_mult_to_symbol_effect.h"
#include "game/rules/add_power_to_symbol_effect.h"
#include "game/rules/add_score_to_rune_with_rank_effect.h"
#include "game/rules/deck_asset.h"
#include "game/rules/fight_stage_effect_asset.h"
#include "game/rules/heal_after_damage_dealt_effect.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/stats_effect.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/level_asset.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {
namespace {

namespace fs = std::filesystem;

// Must stay the folder that LoadGameContent reads by default, since the number of files in it is
// compared with the number of assets loaded.
std::string AssetFolder() {
  return engine::Paths::Combine({engine::Paths::DataPath(), "assets"});
}

class GameContentTest : public ::testing::Test {
 protected:
  // Loading throws on broken content, so a bad file fails every test of this fixture before its
  // body runs.
  GameContentTest() {
    engine::Log::SetConsoleEnabled(false);
    settings = LoadGameContent(database);
    // As the start-up prepares the content: ranks numbered, hands ordered for the search.
    PrepareForPlay(*settings, state);
    // Only the address is registered, so the destructor has to take it out again while `state`
    // still exists; members are destroyed after the destructor's body.
    Brackenkit::ServiceLocator::RegisterService(&state);
  }
  ~GameContentTest() override {
    Brackenkit::ServiceLocator::RemoveService(&state);
    engine::Log::SetConsoleEnabled(true);
  }

  // How many runes of each kind a deck makes.
  static std::map<std::pair<const RankAsset*, const SymbolAsset*>, int> Kinds(const DeckAsset& deck) {
    // A deck may name the same rank and symbol in more than one row. The counts add up, starting
    // from the 0 that [] puts in for a new pair.
    std::map<std::pair<const RankAsset*, const SymbolAsset*>, int> kinds;
    for (const auto& row : deck.runeInfos)
      for (const auto& pair : row.symbols) kinds[{row.rank, pair.element}] += pair.count;
    return kinds;
  }

  // `state` comes after the database and is destroyed before it, as it lists hands that were
  // loaded into the database.
  engine::AssetDatabase database;
  GameSettings* settings = nullptr;
  GameState state;
};

TEST_F(GameContentTest, TheGameLoadsAllOfItsContent) {
  ASSERT_NE(settings, nullptr);
  size_t files = 0;
  // Each JSON file gives one asset, so a file that the loader passed over would show as a
  // difference here.
  for (const auto& entry : fs::recursive_directory_iterator(AssetFolder()))
    if (entry.path().extension() == ".json") ++files;
  EXPECT_EQ(database.Count(), files);
  EXPECT_EQ(settings->scoringHandSize, 5);
  EXPECT_EQ(settings->defaultHandSize, 10);
}

// What a reward card, the shop or the menu shows of a level, a deck or a joker: each names an icon
// that the game's art has.
TEST_F(GameContentTest, EveryLevelDeckAndJokerHasItsIcon) {
  std::vector<const IHasInfo*> items;
  for (const LevelAsset* level : database.All<LevelAsset>()) items.push_back(level);
  for (const DeckAsset* deck : database.All<DeckAsset>()) items.push_back(deck);
  for (const JokerAsset* joker : database.All<JokerAsset>()) items.push_back(joker);
  // Guards the loop below, which would pass without checking anything if the lists came back
  // empty.
  ASSERT_GT(items.size(), 10u);
  for (const IHasInfo* item : items) {
    EXPECT_FALSE(item->Icon().empty()) << item->Label();
    EXPECT_NE(engine::Resources::LoadSprite(item->Icon()), nullptr) << item->Label() << ": " << item->Icon();
  }
}

TEST_F(GameContentTest, RanksAndSymbolsAreComplete) {
  auto ranks = settings->ranks.AsArray();
  ASSERT_EQ(ranks.size(), 13u);
  // A set drops repeats, so 13 entries mean that no rank fills two places.
  EXPECT_EQ(std::set<RankAsset*>(ranks.begin(), ranks.end()).size(), 13u);
  for (size_t i = 0; i < ranks.size(); ++i) {
    EXPECT_GT(ranks[i]->Points(), 0) << ranks[i]->Name();
    if (i > 0) {
      // The array runs from the strongest rank down. Neighbours may be worth the same, but a later
      // rank must not be worth more.
      EXPECT_LE(ranks[i]->Points(), ranks[i - 1]->Points()) << ranks[i]->Name();
    }
  }
  std::set<SymbolAsset::SymbolType> types;
  for (const SymbolAsset* symbol : settings->symbols) types.insert(symbol->Type());
  // Three different types must occur among the symbols; several symbols may share one.
  EXPECT_EQ(types.size(), 3u);
  EXPECT_EQ(settings->symbols.size(), database.All<SymbolAsset>().size());
}

TEST_F(GameContentTest, StrongerHandsScoreHigherAndEveryUpgradeIsAffordable) {
  const auto& s = settings->scoringHands;
  // The order of this list is what is tested: each multiplier must be strictly higher than the one
  // before it, so two equal hands fail.
  const std::vector<ScoringHandAsset*> weakestFirst = {s.highCard,     s.onePair,    s.twoPair,
                                                       s.threeOfAKind, s.straight,   s.flush,
                                                       s.fullHouse,    s.forOfAKind, s.straightFlush};
  for (size_t i = 1; i < weakestFirst.size(); ++i)
    EXPECT_LT(weakestFirst[i - 1]->Multiplier(), weakestFirst[i]->Multiplier()) << weakestFirst[i]->Name();
  // One won fight pays 7, so every single upgrade can be bought after one fight.
  for (const ScoringHandAsset* hand : weakestFirst) {
    EXPECT_GT(hand->upgradeCostCurrency1, 0) << hand->Name();
    EXPECT_LE(hand->upgradeCostCurrency1, 7) << hand->Name();
  }
  // Preparing the content sorted the hands from weakest to strongest. Looking at both ends is
  // enough to notice a reversed order or one that was never sorted.
  EXPECT_EQ(state.ScoringHands().front(), s.highCard);
  EXPECT_EQ(state.ScoringHands().back(), s.straightFlush);
}

TEST_F(GameContentTest, TheStarterDeckHoldsEveryHand) {
  auto* deck = database.Find<DeckAsset>(ContentNames::kStarterDeck);
  ASSERT_NE(deck, nullptr);
  auto kinds = Kinds(*deck);
  auto ranks = settings->ranks.AsArray();
  std::map<const RankAsset*, int> perRank;
  std::map<const SymbolAsset*, int> perSymbol;
  // Adds the same counts up twice, by rank over all symbols and by symbol over all ranks: four of
  // a kind needs one rank four times, a flush one symbol five times.
  for (const auto& [kind, count] : kinds) {
    perRank[kind.first] += count;
    perSymbol[kind.second] += count;
  }
  EXPECT_TRUE(std::any_of(perRank.begin(), perRank.end(), [](auto& p) { return p.second >= 4; }))
      << "four of a rank";
  EXPECT_TRUE(std::any_of(perSymbol.begin(), perSymbol.end(), [](auto& p) { return p.second >= 5; }))
      << "a flush";
  // Looks for five neighbouring ranks that the deck all holds, of one symbol, or of any when
  // `symbol` is null. With 13 ranks `top` runs from 0 to 8, so a run never wraps round from the
  // last rank to the first.
  auto runOfFive = [&](const SymbolAsset* symbol) {
    for (size_t top = 0; top + 5 <= ranks.size(); ++top) {
      bool all = true;
      for (size_t r = top; r < top + 5; ++r) {
        int count = 0;
        for (const auto& [kind, n] : kinds)
          if (kind.first == ranks[r] && (!symbol || kind.second == symbol)) count += n;
        all = all && count > 0;
      }
      if (all) return true;
    }
    return false;
  };
  EXPECT_TRUE(runOfFive(nullptr)) << "a straight";
  // Tries each symbol by itself, because the five runes of a straight flush must share one.
  EXPECT_TRUE(std::any_of(settings->symbols.begin(), settings->symbols.end(), runOfFive))
      << "a straight flush";
}

TEST_F(GameContentTest, TheTutorialDeckHoldsTheForcedRunes) {
  auto* deck = database.Find<DeckAsset>(ContentNames::kTutorialDeck);
  ASSERT_NE(deck, nullptr);
  auto* attack = database.Find<SymbolAsset>(ContentNames::kTutorialAttackSymbol);
  auto* shield = database.Find<SymbolAsset>(ContentNames::kTutorialShieldSymbol);
  ASSERT_NE(attack, nullptr);
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(attack->Type(), SymbolAsset::SymbolType::Attack);
  EXPECT_EQ(shield->Type(), SymbolAsset::SymbolType::Shield);
  const auto& r = settings->ranks;
  // The opening forced draws, then the straight's.
  std::map<std::pair<const RankAsset*, const SymbolAsset*>, int> forced = {
      {{r.queen, attack}, 2}, {{r.rank10, shield}, 1}, {{r.rank9, attack}, 1},
      {{r.rank8, shield}, 1}, {{r.rank7, attack}, 1},  {{r.rank6, attack}, 1}};
  auto kinds = Kinds(*deck);
  // Asking with [] adds a kind that the deck lacks with a count of 0, so it fails the comparison
  // with its name printed.
  for (const auto& [kind, count] : forced)
    EXPECT_GE(kinds[kind], count) << kind.first->Label() << " of " << kind.second->Label();
}

TEST_F(GameContentTest, TheTutorialPlaysAsTaught) {
  TutorialContent tutorial = TutorialContent::Find(database);
  ASSERT_NE(tutorial.level, nullptr);
  // Reaching the end of the list means that the level was not found in it, which is what is wanted
  // here.
  EXPECT_EQ(std::find(settings->levels.begin(), settings->levels.end(), tutorial.level), settings->levels.end())
      << "the tutorial's level is not one the menu offers";
  // The first stage only stands for the tutorial's fight and play goes on from the second, so one
  // stage would leave nothing to go on with.
  ASSERT_GE(tutorial.level->Stages().size(), 2u);
  std::shared_ptr<FightStageSettings> fight = TutorialContent::MakeFirstFightSettings();
  EXPECT_EQ(ValidateTutorial(tutorial, *fight, *settings), std::vector<std::string>{});
}

// Tutorial numbers that would not teach: each is refused with the field named.
struct BrokenTutorialCase {
  const char* name;
  // This and the damage replace the numbers of the fight made in code; everything else about the
  // tutorial stays as it is.
  int32_t requiredPoints;
  float damage;
  // A part of the expected message that starts with the field, so that the right field has to be
  // named.
  const char* problem;
};

// Takes over the loaded content of GameContentTest, so each set of numbers runs against a fresh
// database.
class BrokenTutorialTest : public GameContentTest, public ::testing::WithParamInterface<BrokenTutorialCase> {};

TEST_P(BrokenTutorialTest, IsRefusedWithTheFieldNamed) {
  const BrokenTutorialCase& c = GetParam();
  std::shared_ptr<FightStageSettings> fight = TutorialContent::MakeFirstFightSettings();
  fight->requiredPoints = c.requiredPoints;
  fight->damage = c.damage;
  std::vector<std::string> errors = ValidateTutorial(TutorialContent::Find(database), *fight, *settings);
  // Exactly one message: a case must break a single rule and keep to the others, or it would not
  // show which number was refused.
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
}

// The pair does 40, so an enemy with 40 points would die before the straight is taught. Pair and
// straight together do 160, so with 161 it would survive them by 1. The last case keeps to 120,
// which lies between the two, so only its damage of 51 is refused. The names given by the lambda
// become part of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BrokenTutorialTest,
    ::testing::Values(BrokenTutorialCase{"PairKills", 40, 20, "firstFightSettings.requiredPoints: the pair does 40"},
                      BrokenTutorialCase{"StraightLeavesItAlive", 161, 20,
                                         "firstFightSettings.requiredPoints: the pair and the straight do 160"},
                      BrokenTutorialCase{"HitTooHard", 120, 51, "firstFightSettings.damage"}),
    [](const ::testing::TestParamInfo<BrokenTutorialCase>& info) { return std::string(info.param.name); });

TEST_F(GameContentTest, ATutorialDeckWithoutTheForcedRunesIsRefused) {
  TutorialContent tutorial = TutorialContent::Find(database);
  // The starter deck suits normal play but has one Queen of Flame where the script draws two. It
  // is the only message, so the other forced runes are in that deck.
  tutorial.deck = database.Find<DeckAsset>(ContentNames::kStarterDeck);
  std::shared_ptr<FightStageSettings> fight = TutorialContent::MakeFirstFightSettings();
  std::vector<std::string> errors = ValidateTutorial(tutorial, *fight, *settings);
  EXPECT_EQ(errors, std::vector<std::string>{"Tutorial: deck: holds 1 Queen of Flame, the script forces 2"});
  // The deck is still the wrong one, yet only the symbol is reported now: a wrong symbol takes the
  // place of the message about the deck.
  tutorial.attackSymbol = tutorial.shieldSymbol;
  errors = ValidateTutorial(tutorial, *fight, *settings);
  EXPECT_EQ(errors, std::vector<std::string>{"Tutorial: attackSymbol: must be an attack symbol"});
}

TEST_F(GameContentTest, JokersUseEveryEffectAndRewardsAreKnownJokers) {
  std::set<std::string> effects;
  // Takes any of the four effect lists, whose element types differ. The type is read from the
  // object behind the pointer, so the set collects the concrete effect classes and not their
  // common base.
  auto note = [&](const auto& list) {
    for (const auto& effect : list) effects.insert(typeid(*effect).name());
  };
  ASSERT_GE(settings->jokers.size(), 8u);
  std::set<std::string> labels;
  for (const JokerAsset* joker : settings->jokers) {
    // insert gives false when the label is already there, which is how a repeated label is
    // noticed.
    EXPECT_TRUE(labels.insert(joker->label).second) << "two jokers called " << joker->label;
    EXPECT_FALSE(joker->description.empty()) << joker->Name();
    EXPECT_GT(joker->costCurrency1, 0) << joker->Name();
    EXPECT_TRUE(joker->jokerVisuals.IsSet()) << joker->Name();
    note(joker->runeEffects);
    note(joker->handEffects);
    note(joker->statsEffects);
    note(joker->afterPlayerActionEffects);
  }
  // The sets must be equal, which works both ways: an effect class that no joker uses fails, and
  // so does a joker with a class that is not listed here. A new effect class therefore has to be
  // added to this list.
  EXPECT_EQ(effects, (std::set<std::string>{
                         typeid(AddPowerToSymbolEffect).name(), typeid(AddMultToSymbolEffect).name(),
                         typeid(AddScoreToRuneWithRankEffect).name(), typeid(AddMultToHandEffect).name(),
                         typeid(StatsEffect).name(), typeid(HealAfterDamageDealtEffect).name()}));
  std::set<const JokerAsset*> known(settings->jokers.begin(), settings->jokers.end());
  // Compares distinct jokers, so one listed twice in the settings cannot make up for one left out.
  EXPECT_EQ(known.size(), database.All<JokerAsset>().size()) << "every joker can be saved as unlocked";
  ASSERT_FALSE(settings->defaultJokers.empty());
  for (const JokerAsset* joker : settings->defaultJokers) EXPECT_TRUE(known.contains(joker)) << joker->Name();
  for (const LevelAsset* level : settings->levels)
    for (const auto* rewards : {&level->FirstWinRewards(), &level->RepeatedWinRewards()})
      for (const IHasInfo* reward : *rewards)
        if (auto* joker = dynamic_cast<const JokerAsset*>(reward)) {
          EXPECT_TRUE(known.contains(joker)) << joker->Name();
        }
}

TEST_F(GameContentTest, LevelsRiseInStrengthWithShopsBetweenFights) {
  ASSERT_GE(settings->levels.size(), 5u);
  std::set<std::string> labels;
  // Lies below every multiplier that makes sense, so the first level passes the comparisons with
  // its predecessor.
  float lastHealth = -1;
  float lastDamage = -1;
  for (const LevelAsset* level : settings->levels) {
    SCOPED_TRACE(level->Name());
    EXPECT_TRUE(labels.insert(level->Label()).second) << "two levels called " << level->Label();
    // Health must rise with every level, while damage may stay the same from one level to the
    // next.
    EXPECT_GT(level->EnemyHealthMultiplier(), lastHealth);
    EXPECT_GE(level->EnemyDamageMultiplier(), lastDamage);
    lastHealth = level->EnemyHealthMultiplier();
    lastDamage = level->EnemyDamageMultiplier();
    const auto& stages = level->Stages();
    ASSERT_FALSE(stages.empty());
    EXPECT_NE(dynamic_cast<const FightStageSettings*>(stages.front().get()), nullptr)
        << "starts with a fight";
    EXPECT_NE(dynamic_cast<const FightStageSettings*>(stages.back().get()), nullptr) << "ends with a fight";
    for (size_t i = 0; i < stages.size(); ++i) {
      bool isFight = dynamic_cast<const FightStageSettings*>(stages[i].get()) != nullptr;
      bool isShop = dynamic_cast<const ShopStageSettings*>(stages[i].get()) != nullptr;
      EXPECT_TRUE(isFight || isShop);
      // Even places are fights and odd ones shops. As the last stage is a fight too, a level has
      // an odd number of stages, such as fight, shop, fight.
      EXPECT_EQ(isFight, i % 2 == 0) << "fights and shops alternate, stage " << i;
      if (auto* fight = dynamic_cast<const FightStageSettings*>(stages[i].get())) {
        EXPECT_GT(fight->requiredPoints, 0);
        EXPECT_GT(fight->damage, 0);
        EXPECT_TRUE(fight->enemyPrefab.IsSet());
      }
    }
    EXPECT_FALSE(level->FirstWinRewards().empty());
    // The last level is the one played again once all are won; by then every joker has been won, so a
    // reward there would give nothing new.
    EXPECT_EQ(level->RepeatedWinRewards().empty(), level == settings->levels.back());
    EXPECT_TRUE(level->DefaultEnvironment().IsSet());
  }
  // Every joker is a player's once each level has been won once.
  std::set<const IHasInfo*> owned(settings->defaultJokers.begin(), settings->defaultJokers.end());
  for (const LevelAsset* level : settings->levels)
    owned.insert(level->FirstWinRewards().begin(), level->FirstWinRewards().end());
  // A joker that is neither a default one nor a first-win reward could never be unlocked by
  // winning each level once, and fails here by name.
  for (const JokerAsset* joker : settings->jokers) EXPECT_TRUE(owned.count(joker)) << joker->Name();
}

TEST_F(GameContentTest, FightModifiersChangeStats) {
  auto modifiers = database.All<FightStageEffectAsset>();
  ASSERT_FALSE(modifiers.empty());
  // Gathered from the configured levels only, so a modifier that just the tutorial's level uses
  // still counts as unused.
  std::set<const FightStageEffectAsset*> used;
  for (const LevelAsset* level : settings->levels)
    for (const auto& stage : level->Stages())
      if (auto* fight = dynamic_cast<const FightStageSettings*>(stage.get()); fight && fight->effectAsset)
        used.insert(fight->effectAsset);
  for (const FightStageEffectAsset* modifier : modifiers) {
    // One side is enough: a modifier may change the enemy, the player or both, but one that
    // changes neither would have no effect in a fight.
    EXPECT_TRUE(modifier->EnemyStatsEffect() || modifier->PlayerStatsEffect()) << modifier->Name();
    EXPECT_TRUE(used.contains(modifier)) << modifier->Name() << " is used by no fight";
  }
}

TEST_F(GameContentTest, TheLargestPossibleHandIsKnown) {
  // Ten runes, two more from Deep Pockets and one from the Blessed Shrine's fights: the board must hold 13.
  EXPECT_EQ(MaxHandSize(database, *settings), 13);
}

TEST_F(GameContentTest, TheTutorialsKeywordsAreColoured) {
  const std::string line = settings->textSettings.Evaluate("Now let's try and select a 'one pair'.");
  // The search starts at the end of the opening tag, so the test holds whatever colour the
  // settings give the keyword. The quotation marks around the words must not keep them from being
  // found.
  EXPECT_NE(line.find(">one pair</color>"), std::string::npos) << line;
  // Has a keyword right before a full stop and another after a line break, so the search for
  // keywords must cope with punctuation and with more than one line.
  const std::string straight = settings->textSettings.Evaluate(
      "Now select a straight.\r\nA straight are 5 runes in sequence, here from 6 to 10.");
  EXPECT_NE(straight.find(">straight</color>"), std::string::npos) << straight;
  EXPECT_NE(straight.find(">runes</color>"), std::string::npos) << straight;
}

// A copy of the content folder in which one file can be broken.
class BrokenContentTest : public ::testing::Test {
 protected:
  // Does not load anything itself: the copy must be broken first, and the tests look at what a
  // failed load leaves in an empty database.
  BrokenContentTest() {
    engine::Log::SetConsoleEnabled(false);
    // The test's name is part of the folder's name, so tests that run at the same time do not edit
    // each other's files.
    folder = fs::temp_directory_path() / (std::string("glimmerfold-broken-content-") +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left its folder behind; old files in it would mix with the
    // new copy.
    fs::remove_all(folder);
    fs::copy(AssetFolder(), folder, fs::copy_options::recursive);
  }
  ~BrokenContentTest() override {
    fs::remove_all(folder);
    engine::Log::SetConsoleEnabled(true);
  }

  // Changes the first place where `from` occurs and leaves later ones alone.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(folder / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    auto at = content.find(from);
    // If the content no longer holds the text, the test must fail here; otherwise it would go on
    // with an unbroken copy.
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the load reads it.
    std::ofstream(folder / file) << content;
  }

  fs::path folder;
  engine::AssetDatabase database;
};

TEST_F(BrokenContentTest, ABrokenReferenceStopsTheWholeLoad) {
  // The quotation marks are part of the search, so only the whole name matches and not a longer
  // one that begins with it.
  Replace("jokers/JokerRoyalSeal.json", "\"RankQueen\"", "\"RankQueene\"");
  try {
    LoadGameContent(database, folder.string());
    // Reached only when nothing was thrown, so a load that succeeds counts as a failure.
    FAIL() << "the broken content loaded";
  } catch (const engine::AssetError& error) {
    // Compares the file name alone, because the folder in front of it is a temporary one.
    EXPECT_EQ(fs::path(error.File()).filename(), "JokerRoyalSeal.json");
    // The position is counted from 0: the second rank of the first rune effect.
    EXPECT_EQ(error.Field(), "runeEffects[0].ranks[1]");
    EXPECT_NE(std::string(error.what()).find("RankQueene"), std::string::npos) << error.what();
  }
  // One bad reference in one file must leave nothing loaded, not even the assets of the files
  // without a fault.
  EXPECT_EQ(database.Count(), 0u);
}

TEST_F(BrokenContentTest, AMisspeltFieldStopsTheLoad) {
  // Only the first "damage" in the file is changed, so the error must point at the first stage. It
  // names the misspelt field as the file has it, since that is the text to look for.
  Replace("levels/Level02MossyHalls.json", "\"damage\"", "\"damgae\"");
  try {
    LoadGameContent(database, folder.string());
    FAIL() << "the broken content loaded";
  } catch (const engine::AssetError& error) {
    EXPECT_EQ(fs::path(error.File()).filename(), "Level02MossyHalls.json");
    EXPECT_EQ(error.Field(), "stages[0].damgae");
  }
}

TEST_F(BrokenContentTest, TheConfigurationMustExist) {
  // All other files are still whole, so it is the absence of the settings alone that must stop the
  // load and empty the database.
  fs::remove(folder / "settings" / "GameSettings.json");
  EXPECT_THROW(LoadGameContent(database, folder.string()), engine::AssetError);
  EXPECT_EQ(database.Count(), 0u);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
