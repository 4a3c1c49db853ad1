/*
 * Runs ValidateContent on the game's own content and on content broken in chosen places, and
 * compares the messages. The fixture loads the content and registers the templates before each
 * test. A test then registers a faulty builder under a real template name, or loads extra levels
 * from JSON text into the same database. The template registry outlives a test and has to be put
 * back, while the database belongs to one test and goes with it.
 */
#include "content/content_validator.h"

#include <functional>

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content/templates/board_templates.h"
#include "content/templates/fight_stage_template.h"
#include "content/templates/fighter_templates.h"
#include "content/templates/item_templates.h"
#include "content/templates/shop_stage_template.h"
#include "content/templates/sound_templates.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "game/play/fighters/game_entity.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "kit/audio/sound_controller.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold {
namespace {

class ContentValidatorTest : public ::testing::Test {
 protected:
  // The content comes first: the item templates are registered from the database, and the fight
  // stage needs the largest hand size, which is worked out from the loaded assets.
  void SetUp() override {
    settings = LoadGameContent(database);
    RegisterAll();
  }
  // Every test leaves the registry as the game has it.
  void TearDown() override {
    RegisterAll();
    Brackenkit::ServiceLocator::Clear();
  }
  // Also used to undo a broken template in the middle of a test, which relies on a later
  // registration under the same name replacing the earlier one.
  void RegisterAll() {
    RegisterSoundTemplates();
    RegisterFighterTemplates();
    RegisterItemTemplates(database);
    RegisterShopStageTemplate();
    RegisterBoardTemplates();
    RegisterFightStageTemplate(MaxHandSize(database, *settings));
  }

  // One text lets a test search all messages at once and print them all when it fails.
  static std::string Joined(const std::vector<std::string>& errors) {
    std::string text;
    for (const auto& error : errors) text += error + "\n";
    return text;
  }

  // Declared first so that the engine is running before the other members exist and is still there
  // when they are destroyed.
  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameSettings* settings = nullptr;
};

TEST_F(ContentValidatorTest, TheGamesContentIsSound) {
  auto errors = ValidateContent(database, *settings);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_EQ(engine::FindFirstObjectByType<GameEntity>(), nullptr) << "nothing built to look at is left";
}

// A template built as a broken copy of what it should be.
engine::GameObject* SoundThat(bool playOnEnable, Brackenkit::StopActions stop, engine::GameObject* parent) {
  // The parent has to be passed on, or the object would lie outside the validator's holder and
  // outlive the check. The sound type keeps its default; the first case below gets its message
  // only if that is SFX.
  auto* object = engine::GameObject::Create("Sound", parent);
  auto* sound = object->AddComponent<Brackenkit::SoundController>();
  sound->playOnEnable = playOnEnable;
  sound->stopAction = stop;
  return object;
}

TEST_F(ContentValidatorTest, ABrokenTemplateIsNamedWithItsAssetAndField) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* expected;
  };
  // Each case has a single fault so that the message can come from one rule only. The silent hit
  // sound, for instance, still stops with Disable, and the coin sound may have playOnEnable off
  // because only the hit sound needs it.
  const Case cases[] = {
      {"an effect that never goes back to its pool",
       [] {
         engine::TemplateAsset::Register("SoundCoin", [](engine::GameObject* p) {
           return SoundThat(false, Brackenkit::StopActions::None, p);
         });
       },
       "GameSettings: sounds.coin: a pooled sound effect must stop by deactivating"},
      {"a hit sound that stays silent",
       [] {
         engine::TemplateAsset::Register("SoundHit", [](engine::GameObject* p) {
           return SoundThat(false, Brackenkit::StopActions::Disable, p);
         });
       },
       "GameSettings: sounds.hit: must play when it is activated"},
      {"an enemy that is no fighter",
       [] {
         // A bare object builds well enough to pass Build, so the message comes from the search
         // for the component in BuildWith.
         engine::TemplateAsset::Register("EnemyGateSlime",
                                         [](engine::GameObject* p) { return engine::GameObject::Create("Slime", p); });
       },
       "Level01SunkenGate: stages[0].enemyPrefab: template \"EnemyGateSlime\" has no GameEntity"},
      {"a hit effect that stays on",
       [] {
         // The expected text for this case leaves out asset and field, so it matches whichever
         // fighter reports the effect.
         engine::TemplateAsset::Register(FighterTemplates::kHitEffect,
                                         [](engine::GameObject* p) { return engine::GameObject::Create("Hit", p); });
       },
       "does not switch itself off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakIt();
    std::string errors = Joined(ValidateContent(database, *settings));
    EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
    // Puts the real template back before the next case, so that its messages hold no fault from
    // this one.
    RegisterAll();
  }
}

TEST_F(ContentValidatorTest, MissingEnemiesAndEnvironmentsAreNamed) {
  // Adds a level to the content already loaded. It is not in the settings' list of levels, but the
  // validator walks the whole database. Each stage has one fault: the first an unknown enemy with
  // 5 points, the second a real enemy with 0 points.
  database.LoadTexts({{"BrokenLevel.json", R"({"$type": "LevelAsset", "label": "Broken",
    "defaultEnvironment": "EnvironmentNowhere",
    "stages": [{"$type": "FightStageSettings", "requiredPoints": 5, "enemyPrefab": "EnemyNobody"},
               {"$type": "FightStageSettings", "requiredPoints": 0, "enemyPrefab": "EnemyGateSlime"}],
    "firstWinRewards": [], "repeatedWinRewards": []})"}});
  std::string errors = Joined(ValidateContent(database, *settings));
  EXPECT_NE(errors.find("BrokenLevel: defaultEnvironment: no template \"EnvironmentNowhere\""), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("BrokenLevel: stages[0].enemyPrefab: no template \"EnemyNobody\""), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("BrokenLevel: stages[1].requiredPoints: must be above 0, is 0"), std::string::npos) << errors;
  // The first stage's 5 points must pass, which also shows that the index in the message above is
  // the right one.
  EXPECT_EQ(errors.find("stages[0].requiredPoints"), std::string::npos) << errors;
}

// A reward must bring something new: a joker every player has from the start, or the deck already in
// play, is refused with one line that names the level and the reward; any other reward passes.
TEST_F(ContentValidatorTest, ARewardThatGivesNothingNewIsRefused) {
  // RewardLevel stands outside the configured order, so only the default jokers count as owned.
  // JokerStormCrown, the other level and TutorialDeck therefore pass, while StarterDeck and
  // JokerLeech, each at index 1 of its list, are refused.
  database.LoadTexts({{"RewardLevel.json", R"({"$type": "LevelAsset", "label": "Rewards",
    "defaultEnvironment": "EnvironmentSunkenGate",
    "stages": [{"$type": "FightStageSettings", "requiredPoints": 5, "enemyPrefab": "EnemyGateSlime"}],
    "firstWinRewards": [{"$type": "JokerAsset", "asset": "JokerStormCrown"},
                        {"$type": "DeckAsset", "asset": "StarterDeck"},
                        {"$type": "LevelAsset", "asset": "Level02MossyHalls"}],
    "repeatedWinRewards": [{"$type": "DeckAsset", "asset": "TutorialDeck"},
                           {"$type": "JokerAsset", "asset": "JokerLeech"}]})"}});
  std::vector<std::string> errors;
  // Finding the prefix at position 0 keeps this level's messages only, so the exact comparison
  // does not depend on the rest of the content.
  for (const std::string& error : ValidateContent(database, *settings))
    if (error.rfind("RewardLevel:", 0) == 0) errors.push_back(error);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "RewardLevel: firstWinRewards[1]: names StarterDeck, the deck already in play",
                        "RewardLevel: repeatedWinRewards[1]: unlocks JokerLeech, which every player has from the "
                        "first start"}));
}

// Levels are played in order: a joker an earlier level's first win gave, or the level's own first win
// gives, is owned by then, and a reward that unlocks it again is refused.
TEST_F(ContentValidatorTest, ARewardOfAJokerOwnedByThenIsRefused) {
  // Takes each reward list as the inside of a JSON array, so several rewards are joined with
  // commas by the caller.
  auto level = [](const std::string& first, const std::string& repeated) {
    return R"({"$type": "LevelAsset", "label": "Order", "defaultEnvironment": "EnvironmentSunkenGate",
      "stages": [{"$type": "FightStageSettings", "requiredPoints": 5, "enemyPrefab": "EnemyGateSlime"}],
      "firstWinRewards": [)" + first + R"(], "repeatedWinRewards": [)" + repeated + "]}";
  };
  auto joker = [](const char* name) { return std::string(R"({"$type": "JokerAsset", "asset": ")") + name + "\"}"; };
  // OrderA repeats its own first win and is refused once. In OrderB, JokerStormCrown is refused
  // because OrderA gave it, JokerRoyalSeal passes as a first win but not as a repeated one, and
  // JokerLowTide passes because nothing before it gives it.
  database.LoadTexts({{"OrderA.json", level(joker("JokerStormCrown"), joker("JokerStormCrown"))},
                      {"OrderB.json", level(joker("JokerStormCrown") + "," + joker("JokerRoyalSeal"),
                                            joker("JokerRoyalSeal") + "," + joker("JokerLowTide"))}});
  const std::vector<LevelAsset*> configured = settings->levels;
  // Only these two levels form the order now, so no first win of a configured level can make one
  // of the jokers owned beforehand.
  settings->levels = {database.Find<LevelAsset>("OrderA"), database.Find<LevelAsset>("OrderB")};
  std::vector<std::string> errors;
  for (const std::string& error : ValidateContent(database, *settings))
    if (error.rfind("Order", 0) == 0) errors.push_back(error);
  settings->levels = configured;
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "OrderA: repeatedWinRewards[0]: unlocks JokerStormCrown, which every player has by then "
                        "from the first win of OrderA",
                        "OrderB: firstWinRewards[0]: unlocks JokerStormCrown, which every player has by then from "
                        "the first win of OrderA",
                        "OrderB: repeatedWinRewards[0]: unlocks JokerRoyalSeal, which every player has by then "
                        "from the first win of OrderB"}));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
