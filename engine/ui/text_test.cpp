/*
 * Exercises labels through their public interface: font lookup, measuring, line breaking,
 * alignment, colours and number formatting. The fixture creates a canvas before each test, and
 * Label hangs a fresh text object under it. Most checks compare measurements with each other or
 * with the rectangle instead of fixing exact glyph metrics. Position checks take the rectangle as
 * centred on the local origin, so a width of 400 runs from -200 to 200.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/assets/font.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

struct TextFixture : ::testing::Test {
  testing::Harness harness;
  GameObject* canvas = nullptr;

  void SetUp() override {
    canvas = GameObject::CreateUi("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // The default rectangle is wide enough to keep short strings on one line; tests of wrapping pass
  // a narrower one.
  Text* Label(const std::string& text, glm::vec2 size = {1000, 400}, float fontSize = 40) {
    GameObject* object = GameObject::CreateUi("Label", canvas);
    object->GetRectTransform()->SetSizeDelta(size);
    auto* label = object->AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
  }
};

TEST_F(TextFixture, TheDefaultFontIsFoundByName) {
  ASSERT_NE(Resources::DefaultFont(), nullptr);
  EXPECT_NE(Resources::DefaultFont()->Path().find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(Resources::DefaultBoldFont(), nullptr);
  // Text::ResolvedFont depends on this null result to fall back when a font has no bold companion.
  EXPECT_EQ(Resources::LoadFont("NoSuchFont"), nullptr);
  EXPECT_TRUE(harness.Logs().Contains(LogLevel::Warning, "Font not found: NoSuchFont"));
}

TEST_F(TextFixture, PreferredWidthUsesRealAdvancesAndKerning) {
  float a = Label("A")->PreferredWidth();
  float v = Label("V")->PreferredWidth();
  float av = Label("AV")->PreferredWidth();
  EXPECT_GT(a, 10.0f);
  EXPECT_LT(av, a + v);  // DejaVu Sans kerns "AV"
  // A factor of two is far from what equal advances for every letter would give.
  EXPECT_GT(Label("WWW")->PreferredWidth(), Label("iii")->PreferredWidth() * 2.0f);
  // Twice the size, about twice the width.
  EXPECT_NEAR(Label("Glimmerfold", {1000, 400}, 80)->PreferredWidth(),
              2.0f * Label("Glimmerfold")->PreferredWidth(), 4.0f);
  // Empty text has no lines at all, so its height is 0 rather than that of one line.
  EXPECT_FLOAT_EQ(Label("")->PreferredWidth(), 0.0f);
  EXPECT_FLOAT_EQ(Label("")->PreferredHeight(), 0.0f);
}

TEST_F(TextFixture, BoldTextIsWider) {
  Text* bold = Label("Glimmerfold");
  bold->SetFontStyle(FontStyle::Bold);
  // Both labels share text and size, leaving the weight as the sole difference.
  EXPECT_GT(bold->PreferredWidth(), Label("Glimmerfold")->PreferredWidth());
}

// Each row names a text, a rectangle width, an overflow mode and the expected line count. The "one
// two three" rows differ in mode alone, which shows that Overflow ignores the width.
TEST_F(TextFixture, LineBreaksAndWrapping) {
  const struct {
    const char* text;
    float width;
    HorizontalWrapMode mode;
    int lines;
  } cases[] = {
      {"one line", 1000, HorizontalWrapMode::Wrap, 1},
      {"a\nb", 1000, HorizontalWrapMode::Wrap, 2},
      {"a\r\nb", 1000, HorizontalWrapMode::Wrap, 2},
      {"a\rb", 1000, HorizontalWrapMode::Wrap, 2},
      {"a\n\nb", 1000, HorizontalWrapMode::Wrap, 3},
      {"trailing\n", 1000, HorizontalWrapMode::Wrap, 2},
      {"one two three", 120, HorizontalWrapMode::Wrap, 3},
      {"one two three", 120, HorizontalWrapMode::Overflow, 1},
      // A word longer than the line is split.
      {"abcdefghijklmnopqrstuvwxyz", 200, HorizontalWrapMode::Wrap, 3},
  };
  for (const auto& c : cases) {
    Text* label = Label(c.text, {c.width, 400});
    label->SetHorizontalOverflow(c.mode);
    EXPECT_EQ(label->Layout().LineCount(), c.lines) << c.text;
    if (c.mode == HorizontalWrapMode::Wrap) {
      // The right edge lies at half the width. This tests where a glyph starts, not where its
      // picture ends, with one unit of slack.
      for (const auto& glyph : label->Layout().Glyphs()) EXPECT_LE(glyph.pen.x, c.width / 2 + 1.0f) << c.text;
    }
  }
}

TEST_F(TextFixture, WrappedLinesDropTheSpacesAtTheBreak) {
  Text* label = Label("one two", {100, 400});
  ASSERT_EQ(label->Layout().LineCount(), 2);
  // Each line starts at the left edge: "two" does not begin with the space.
  const auto& glyphs = label->Layout().Glyphs();
  // Three letters per word and no glyph for the space, so index 3 is the "t" of "two".
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(glyphs[0].pen.x, glyphs[3].pen.x);
  // Local y points up, so the second line has the smaller value.
  EXPECT_GT(glyphs[0].pen.y, glyphs[3].pen.y);
}

TEST_F(TextFixture, PreferredHeightGrowsWithTheWrappedLines) {
  Text* label = Label("one two three four", {1000, 10});
  float oneLine = label->PreferredHeight();
  // The label is not told about the new size; the changed rectangle in the layout key has to cause
  // the new layout.
  label->GetRectTransform()->SetSizeDelta({130, 10});
  EXPECT_EQ(label->Layout().LineCount(), 4);
  // Four lines measure three line steps plus the height of a single line, hence more than three
  // times that height as long as a step is not much smaller than a line.
  EXPECT_GT(label->PreferredHeight(), oneLine * 3.0f);
  // The preferred width is the unwrapped one whatever the rectangle.
  EXPECT_GT(label->PreferredWidth(), 130.0f);
}

TEST_F(TextFixture, AlignmentPlacesLinesInTheRectangle) {
  const struct {
    TextAnchor anchor;
    float share;  // where the line's middle sits across the width, -0.5 … 0.5
  } cases[] = {
      {TextAnchor::UpperLeft, -0.5f}, {TextAnchor::MiddleCenter, 0.0f}, {TextAnchor::LowerRight, 0.5f}};
  for (const auto& c : cases) {
    Text* label = Label("Hi", {400, 400});
    label->SetAlignment(c.anchor);
    const auto& glyphs = label->Layout().Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    float width = label->PreferredWidth();
    // The first pen marks the line's left end, so half the line width leads to its middle.
    float middle = glyphs[0].pen.x + width / 2;
    // For the left anchor the line starts at -200, so its middle is -200 + width / 2, which equals
    // -0.5 * (400 - width).
    EXPECT_NEAR(middle, c.share * (400 - width), 1.0f) << int(c.anchor);
  }
  Text* top = Label("Hi", {400, 400});
  Text* bottom = Label("Hi", {400, 400});
  bottom->SetAlignment(TextAnchor::LowerLeft);
  // The edges are at 200 and -200; the baselines sit an ascent below the top and a descent above
  // the bottom, so the bounds leave room for both.
  EXPECT_GT(top->Layout().Glyphs()[0].pen.y, 100.0f);
  EXPECT_LT(bottom->Layout().Glyphs()[0].pen.y, -150.0f);
}

TEST_F(TextFixture, RichTextColoursTheGlyphsAndCanBeTurnedOff) {
  Text* label = Label("a<color=#FF0000>b</color>");
  label->SetColor({0, 0, 1, 1});
  const auto& glyphs = label->Layout().Glyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(glyphs[1].color, glm::vec4(1, 0, 0, 1));
  // Drops the cached layout, so the glyphs reference above must not be used from here on; the next
  // line fetches the layout again.
  label->SetSupportRichText(false);
  // With tags off, the markup is drawn as text. The string has no spaces, so its glyph count
  // equals its length.
  EXPECT_EQ(label->Layout().Glyphs().size(), std::string("a<color=#FF0000>b</color>").size());
}

// 2.2f and 2.2 take different paths: the first survives a round trip through float and is printed
// as one, the second does not and is printed as a double. The rows for -0.0 and 1e-12 check that
// neither a sign nor an exponent shows.
TEST_F(TextFixture, PlaceholderFormatting) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2, "2"},
      {2.2f, "2.2"},
      {2.2, "2.2"},
      {-3.5f, "-3.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {1.0 / 3.0, "0.333333333"},
      {1234567.0, "1234567"},
      {0.1f, "0.1"},
      {1e-12, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text::FormatNumber(c.value), c.text) << c.value;
  Text* label = Label("");
  label->SetText("LVL\r\n{0}", 3.0);
  EXPECT_EQ(label->GetText(), "LVL\r\n3");
  // The float is widened to double on the way in and must still read as 2.2, in both places.
  label->SetText("x{0} and {0}", 2.2f);
  EXPECT_EQ(label->GetText(), "x2.2 and 2.2");
}

}  // namespace
}  // namespace engine
