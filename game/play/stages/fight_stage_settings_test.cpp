/*
 * Loads a two-stage level from JSON text once per case and checks how the fight's requiredPoints
 * is read. Refused cases must throw an AssetError; the others find the level by name and compare
 * its fight settings with the expected values.
 */
#include "game/play/stages/fight_stage_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "game/shell/level_asset.h"
#include "testing/rules_test_content.h"

namespace Tessmor::Glimmerfold {
namespace {

// A fight's required points may be left out or null (they read as 0), but a value of the wrong kind stops
// the load with one line that names the file and the field.
TEST(FightStageSettingsTest, RequiredPointsAreOptionalButMustBeAWholeNumber) {
  struct Case {
    const char* name;
    const char* fight;
    int32_t points;
    bool refused;
  };
  const Case cases[] = {
      {"absent", R"({"$type": "FightStageSettings", "damage": 12})", 0, false},
      {"null", R"({"$type": "FightStageSettings", "requiredPoints": null})", 0, false},
      {"given", R"({"$type": "FightStageSettings", "requiredPoints": 35})", 35, false},
      {"text", R"({"$type": "FightStageSettings", "requiredPoints": "35"})", 0, true},
      {"fraction", R"({"$type": "FightStageSettings", "requiredPoints": 3.5})", 0, true},
      {"flag", R"({"$type": "FightStageSettings", "requiredPoints": true})", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RulesTestContent content;
    const std::string name = std::string("fight_") + c.name;
    // The shop goes first so that the fight sits at index 1, which the expected path stages[1] and
    // the lookup below rely on.
    const std::string text =
        std::string(R"({"$type": "LevelAsset", "stages": [{"$type": "ShopStageSettings"}, )") + c.fight +
        "]}";
    if (c.refused) {
      try {
        content.database.LoadTexts({{name + ".json", text}});
        // Reached only when LoadTexts did not throw; the failure is recorded without leaving the
        // test, so later cases still run.
        ADD_FAILURE() << "the level loaded";
      } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        // A search from position 0 can match only at the start, so this checks a prefix and leaves
        // the reason after it free.
        EXPECT_EQ(message.rfind(name + ".json: field 'stages[1].requiredPoints': ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(error.Field(), "stages[1].requiredPoints");
      }
      continue;
    }
    content.database.LoadTexts({{name + ".json", text}});
    auto* level = content.database.Find<LevelAsset>(name);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Stages().size(), 2u);
    auto* fight = dynamic_cast<const FightStageSettings*>(level->Stages()[1].get());
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->requiredPoints, c.points);
    // Only "absent" authors damage, as 12; "null" and "given" leave it out and keep the member's
    // default of 50.
    EXPECT_EQ(fight->damage, c.name == std::string("absent") ? 12.0f : 50.0f);
  }
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
