#include "game/shell/save_data.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "kit/services/read_write_helper.h"

namespace Tessmor::Glimmerfold {
namespace {

std::optional<SaveData> Parse(const std::string& text) {
  return Brackenkit::ReadWriteHelper::Deserialize<SaveData>(text);
}

// Where the file stores an integer, only an integer in the range of a 32-bit signed integer is one; any
// other value is a wrong type and the file does not load, so nothing is silently changed.
TEST(SaveDataTest, StoredIntegersAreExactOrTheFileDoesNotLoad) {
  struct Case {
    const char* json;
    std::optional<int32_t> currency;  // empty: the file does not load
  };
  const Case cases[] = {
      {R"({"currency1": 12})", 12},
      {R"({"currency1": 2147483647})", 2147483647},
      {R"({"currency1": -2147483648})", INT32_MIN},
      {R"({"currency1": 12.0})", 12},  // a JSON number with an integer value
      {R"({"currency1": 1e3})", 1000},
      {R"({"currency1": 1e10})", std::nullopt},
      {R"({"currency1": -1e10})", std::nullopt},
      {R"({"currency1": 3000000000})", std::nullopt},
      {R"({"currency1": 2147483648})", std::nullopt},
      {R"({"currency1": -2147483649})", std::nullopt},
      {R"({"currency1": 18446744073709551615})", std::nullopt},
      {R"({"currency1": 12.9})", std::nullopt},
      {R"({"currency1": -0.5})", std::nullopt},
      {R"({"currency1": true})", std::nullopt},
      {R"({"currency1": "12"})", std::nullopt},
      {R"({"numLevelsCompleted": {"Level1": 3}})", 0},
      {R"({"numLevelsCompleted": {"Level1": 1e10}})", std::nullopt},
      {R"({"numLevelsCompleted": {"Level1": 2.5}})", std::nullopt},
      {R"({"numLevelsCompleted": {"Level1": 3000000000}})", std::nullopt},
      {R"({"numLevelsCompleted": {"Level1": false}})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    if (!c.currency) {
      EXPECT_ANY_THROW(Parse(c.json));
      continue;
    }
    std::optional<SaveData> data;
    ASSERT_NO_THROW(data = Parse(c.json));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->currency1, *c.currency);
  }
  SaveData levels = *Parse(R"({"numLevelsCompleted": {"Level1": 3, "Level2": -1}})");
  EXPECT_EQ(levels.numLevelsCompleted.Count(), 2u);
  int32_t wins = 0;
  EXPECT_TRUE(levels.numLevelsCompleted.TryGetValue("Level2", wins));
  EXPECT_EQ(wins, -1);
}

// Switches are booleans only: a number is not taken as one.
TEST(SaveDataTest, SwitchesAreBooleansOnly) {
  EXPECT_FALSE(Parse(R"({"musicEnabled": false})")->musicEnabled);
  EXPECT_ANY_THROW(Parse(R"({"musicEnabled": 0})"));
  EXPECT_ANY_THROW(Parse(R"({"unlockedJokers": [1]})"));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
