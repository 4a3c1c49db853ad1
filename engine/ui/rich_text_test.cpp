/*
 * Checks the tag parser on tables of inputs: the runs with their colours, the text left after
 * stripping, and which hex strings are accepted. Runs are compared by plain equality, text and
 * colour together.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Hex 80 is 128; dividing by 255 just as the parser does makes the exact comparison hold.
const glm::vec4 kHalfGreen{0.0f, 1.0f, 0.0f, 128.0f / 255.0f};

TEST(RichTextTest, ParsesColourTagsIntoRuns) {
  const struct {
    const char* text;
    std::vector<RichText::Run> runs;
  } cases[] = {
      {"plain", {{"plain", kWhite}}},
      {"a <color=#FF0000>red</color> b", {{"a ", kWhite}, {"red", kRed}, {" b", kWhite}}},
      {"<color=#00ff0080>half</color>", {{"half", kHalfGreen}}},
      {"<color=#FF0000FF>x<color=#00FF0080>y</color>z</color>",
       {{"x", kRed}, {"y", kHalfGreen}, {"z", kRed}}},
      // A tag left open colours the rest.
      {"<color=#FF0000>open", {{"open", kRed}}},
      // Malformed tags and stray closers stay as text.
      {"<color=#12>x", {{"<color=#12>x", kWhite}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x", kWhite}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", kWhite}}},
      {"a</color>b", {{"a</color>b", kWhite}}},
      {"<b>bold</b>", {{"<b>bold</b>", kWhite}}},
      {"", {}},
      {"<color=#FF0000></color>", {}},
  };
  // The input is streamed into the failure message to tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(RichText::Parse(c.text, kWhite), c.runs) << c.text;
}

TEST(RichTextTest, StripTagsKeepsTheVisibleText) {
  // The second tag is never closed, and the line break counts as text.
  EXPECT_EQ(RichText::StripTags("Deal <color=#FFAA00FF>12</color> damage\n<color=#FF0000>now"),
            "Deal 12 damage\nnow");
}

TEST(RichTextTest, HexColoursNeedSixOrEightDigits) {
  glm::vec4 color;
  EXPECT_TRUE(RichText::ParseHexColor("336699", color));
  EXPECT_FLOAT_EQ(color.r, 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(color.a, 1.0f);
  // The last pair is the alpha: 00 gives 0, where six digits gave 1.
  EXPECT_TRUE(RichText::ParseHexColor("33669900", color));
  EXPECT_FLOAT_EQ(color.a, 0.0f);
  // The first four fail on length alone; the last has six characters, but G is no hex digit.
  for (const char* bad : {"", "12345", "1234567", "123456789", "12345G"})
    EXPECT_FALSE(RichText::ParseHexColor(bad, color)) << bad;
}

}  // namespace
}  // namespace engine
