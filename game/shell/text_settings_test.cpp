/*
 * Checks keyword colouring from rule list to finished markup, together with the log entries that
 * the colouring writes on the way. Rules are built in memory, so no asset reading takes part. One
 * table pairs source texts with the exact expected markup, a second test compares the logged
 * messages in order, and the last pins how colour channels become hex digits. The tests share a
 * fixture that captures the log, and the expected strings depend on the tag constants matching the
 * colours given to the rules.
 */
#include "game/shell/text_settings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Tessmor::Glimmerfold {
namespace {

// Builds one rule, by default coloured opaque red, which is the colour that kRed spells out. The
// order of the variations matters, since Evaluate stops at the first one the source holds.
TextSettings::TextSettingsItem Item(std::vector<std::string> variations, bool changeColor = true,
                                    TextSettings::Color color = {1, 0, 0, 1}) {
  TextSettings::TextSettingsItem item;
  item.sourceTextVariations = std::move(variations);
  item.changeColor = changeColor;
  item.color = color;
  return item;
}

// Written out by hand instead of built with ColorText, so a change in the digits or the tag form
// shows up as a mismatch. A change to Item's default colour needs the same change here.
const std::string kRed = "<color=#FF0000FF>";
const std::string kGreen = "<color=#00FF00FF>";
const std::string kEnd = "</color>";

// GoogleTest makes a new fixture for each test, so each starts with its own capture.
class TextSettingsTest : public ::testing::Test {
 protected:
  TextSettingsTest() { engine::Log::SetConsoleEnabled(false); }
  // Switches the console on whatever its state was before the test. This body runs before the logs
  // member is destroyed.
  ~TextSettingsTest() override { engine::Log::SetConsoleEnabled(true); }
  engine::LogCapture logs;
};

TEST_F(TextSettingsTest, EvaluateColoursKeywords) {
  const TextSettings::Color green{0, 1, 0, 1};
  struct Case {
    const char* title;
    std::vector<TextSettings::TextSettingsItem> items;
    std::string source;
    std::string expected;
  };
  // Two items on "one rune" show the nesting: the first pass gives the word a red tag pair, and
  // the second scans that result and puts the green pair directly round the word, inside the red.
  // In "rune FF" the second pass also meets the FF digits of the inserted red tag, but skips them
  // as tag text.
  const std::vector<Case> cases = {
      {"no items", {}, "Play your runes.", "Play your runes."},
      {"every occurrence",
       {Item({"rune"})},
       "a rune, a rune",
       "a " + kRed + "rune" + kEnd + ", a " + kRed + "rune" + kEnd},
      {"plural first colours only the plural",
       {Item({"runes", "rune"})},
       "Select two runes.",
       "Select two " + kRed + "runes" + kEnd + "."},
      {"singular first colours it inside the plural too",
       {Item({"rune", "runes"})},
       "one rune, two runes",
       "one " + kRed + "rune" + kEnd + ", two " + kRed + "rune" + kEnd + "s"},
      {"the first found variation wins",
       {Item({"mult", "multiplier"})},
       "the multiplier",
       "the " + kRed + "mult" + kEnd + "iplier"},
      {"a later variation is tried when the first is absent",
       {Item({"runes", "rune"})},
       "a rune",
       "a " + kRed + "rune" + kEnd},
      {"case-sensitive", {Item({"Rune"})}, "a rune", "a rune"},
      {"colour unset changes nothing", {Item({"rune"}, false)}, "a rune", "a rune"},
      {"an item without variations changes nothing", {Item({})}, "a rune", "a rune"},
      {"items apply in order",
       {Item({"one pair"}), Item({"straight"}, true, green)},
       "a one pair or a straight",
       "a " + kRed + "one pair" + kEnd + " or a " + kGreen + "straight" + kEnd},
      // Colours nest: a keyword inside an inserted or an authored colour is coloured too. Markup stays
      // well-formed: an occurrence inside a tag's own text is left alone.
      {"a later keyword inside an earlier colour nests",
       {Item({"scoring hand"}), Item({"hand"}, true, green)},
       "a scoring hand in your hand",
       "a " + kRed + "scoring " + kGreen + "hand" + kEnd + kEnd + " in your " + kGreen + "hand" + kEnd},
      {"a later keyword that is an earlier one nests inside it",
       {Item({"rune"}), Item({"rune"}, true, green)},
       "one rune",
       "one " + kRed + kGreen + "rune" + kEnd + kEnd},
      {"a keyword that is a tag's name",
       {Item({"scoring hand"}), Item({"color"}, true, green)},
       "the scoring hand's color",
       "the " + kRed + "scoring hand" + kEnd + "'s " + kGreen + "color" + kEnd},
      {"a keyword inside the colour text",
       {Item({"rune"}), Item({"FF"}, true, green)},
       "rune FF",
       kRed + "rune" + kEnd + " " + kGreen + "FF" + kEnd},
      {"authored markup is kept",
       {Item({"b"})},
       "<b>bold</b> b",
       "<b>" + kRed + "b" + kEnd + "old</b> " + kRed + "b" + kEnd},
      {"a keyword inside an authored colour nests",
       {Item({"fire"})},
       "<color=#123456FF>fire</color> and fire",
       "<color=#123456FF>" + kRed + "fire" + kEnd + "</color> and " + kRed + "fire" + kEnd},
      {"a keyword found only inside a tag changes nothing",
       {Item({"color=#12"})},
       "<color=#123456FF>fire</color>",
       "<color=#123456FF>fire</color>"},
      {"an occurrence reaching into a tag is left alone",
       {Item({"re</"})},
       "<color=#123456FF>fire</color>",
       "<color=#123456FF>fire</color>"},
      {"a lone angle bracket is plain text", {Item({"3"})}, "2 < 3", "2 < " + kRed + "3" + kEnd},
      {"the text keeps its line breaks",
       {Item({"one pair"})},
       "select a 'one pair'.\r\nThat's two runes",
       "select a '" + kRed + "one pair" + kEnd + "'.\r\nThat's two runes"},
  };
  for (const auto& c : cases) {
    // Adds the case's title to a failure message; EXPECT_EQ lets the remaining cases run after a
    // mismatch.
    SCOPED_TRACE(c.title);
    EXPECT_EQ(TextSettings(c.items).Evaluate(c.source), c.expected);
  }
}

TEST_F(TextSettingsTest, EvaluateLogsTheFoundVariationAndItsColour) {
  // Covers three outcomes: "runes" is found, so "rune" is not tried; "enemy" is found but has no
  // colour to log; "absent" logs nothing.
  TextSettings settings({Item({"runes", "rune"}), Item({"enemy"}, false), Item({"absent"})});
  settings.Evaluate("two runes and an enemy");
  EXPECT_EQ(logs.Messages(engine::LogLevel::Info), (std::vector<std::string>{"runes", "FF0000FF", "enemy"}));

  logs.Clear();
  TextSettings().Evaluate("two runes");
  EXPECT_TRUE(logs.Entries().empty());

  // The plain substring test finds a keyword even inside a tag: it is logged, though nothing is wrapped.
  logs.Clear();
  EXPECT_EQ(TextSettings({Item({"color"})}).Evaluate("<color=#123456FF>fire</color>"),
            "<color=#123456FF>fire</color>");
  // The colour is logged before the wrapping looks for places outside tags, so both messages
  // appear.
  EXPECT_EQ(logs.Messages(engine::LogLevel::Info), (std::vector<std::string>{"color", "FF0000FF"}));
}

TEST_F(TextSettingsTest, ColourTextIsEightUpperCaseHexDigits) {
  EXPECT_EQ(TextSettings::ColorText({1, 0, 0, 1}), "FF0000FF");
  // Channels are scaled by 255 and rounded to nearest: 0.75 gives 191.25, so BF; 0.55 gives
  // 140.25, so 8C; 0.5 gives 127.5, which rounds up to 128, so 80.
  EXPECT_EQ(TextSettings::ColorText({0.75f, 0.55f, 1, 0.5f}), "BF8CFF80");
  // Out-of-range channels are clamped before scaling: -1 becomes 00 and 2 becomes FF.
  EXPECT_EQ(TextSettings::ColorText({-1, 2, 0, 0}), "00FF0000");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
