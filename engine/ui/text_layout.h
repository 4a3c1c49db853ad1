#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class FontFace;

// Places the characters of a text in a rectangle: line breaks ("\n", "\r\n" or "\r"), word wrapping at
// the rectangle's width (a word longer than a line is split), alignment of each line and of the block,
// with the font's real advances and kerning. Units are those of the rectangle; the font face is read at
// its pixel size and scaled to the font size.
class TextLayout {
 public:
  struct Settings {
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
  };
  // One character with a picture to draw: its pen position on the baseline, in the rect's local space.
  struct Glyph {
    char32_t codepoint = 0;
    glm::vec2 pen{0.0f};
    glm::vec4 color{1.0f};
  };

  // Lays `runs` out in `rect` (local space, y up).
  static TextLayout Build(const std::vector<RichText::Run>& runs, FontFace& face, const Settings& settings,
                          const Rect& rect);

  const std::vector<Glyph>& Glyphs() const { return glyphs_; }
  int LineCount() const { return lineCount_; }
  // The widest line and the height of the block of lines.
  float Width() const { return width_; }
  float Height() const { return height_; }

  // Decodes UTF-8; invalid bytes become U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);

 private:
  std::vector<Glyph> glyphs_;
  int lineCount_ = 0;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

}  // namespace engine
