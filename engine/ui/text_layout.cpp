/*
 * Decodes coloured runs into one flat character array, cuts it into lines and assigns each visible
 * character a pen position. Lines are index ranges into that array, so colours survive wrapping
 * across runs. Breaking happens first because alignment needs the line widths and the block
 * height. Advances are stored while breaking and reused for placement, which keeps both passes in
 * agreement.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/assets/font_face.h"

namespace engine {
namespace {

struct Char {
  char32_t codepoint;
  glm::vec4 color;
  float advance = 0.0f;  // including the kerning against the character before it on the line
};

// A half-open range of the character array, with its width in the rectangle's units.
struct Line {
  size_t begin;
  size_t end;  // one past the last character, trailing spaces excluded
  float width;
};

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t';
}

}  // namespace

// The lead byte gives the sequence length and its top bits, and each continuation byte adds six
// more: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
std::u32string TextLayout::DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    int extra;
    char32_t value;
    if (c < 0x80) {
      extra = 0;
      value = c;
    } else if ((c >> 5) == 0x6) {
      extra = 1;
      value = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      extra = 2;
      value = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      extra = 3;
      value = c & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Checks that the sequence fits before any continuation byte is read.
    bool valid = i + size_t(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      if ((byte(i + k) >> 6) != 0x2) valid = false;
      value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Skips one byte rather than the whole sequence, so a valid character right after a broken
    // lead byte is still decoded.
    if (!valid) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(value);
    i += size_t(extra) + 1;
  }
  return out;
}

TextLayout TextLayout::Build(const std::vector<RichText::Run>& runs, FontFace& face, const Settings& settings,
                             const Rect& rect) {
  TextLayout layout;
  float scale = settings.fontSize / float(face.PixelSize());
  std::vector<Char> chars;
  for (const RichText::Run& run : runs)
    for (char32_t c : DecodeUtf8(run.text)) chars.push_back(Char{c, run.color});
  if (chars.empty()) return layout;

  // Split into lines: hard breaks, then wrapping.
  std::vector<Line> lines;
  // A negative width means no wrapping, which also covers a rectangle without width.
  float maxWidth = settings.wrap && rect.width > 0.0f ? rect.width : -1.0f;
  size_t i = 0;
  auto measureFrom = [&](size_t from, size_t to) {
    float w = 0.0f;
    for (size_t k = from; k < to; ++k) w += chars[k].advance;
    return w;
  };
  auto trimmedEnd = [&](size_t from, size_t to) {
    while (to > from && IsSpace(chars[to - 1].codepoint)) --to;
    return to;
  };
  // The <= gives text ending in a break one more pass, which adds its empty last line: "a\n" has
  // two lines.
  while (i <= chars.size()) {
    size_t begin = i;
    float width = 0.0f;
    size_t breakAt = SIZE_MAX;  // index just after the last space of the line
    char32_t previous = 0;
    bool hardBreak = false;
    for (; i < chars.size(); ++i) {
      char32_t c = chars[i].codepoint;
      if (c == U'\n' || c == U'\r') {
        hardBreak = true;
        break;
      }
      float advance = float(face.GetGlyph(c).advance);
      if (previous) advance += float(face.Kerning(previous, c));
      chars[i].advance = advance * scale;
      // Spaces never start a wrap, so they may hang past the edge and be trimmed. Requiring i >
      // begin puts at least one character on a line, however narrow, so the loop always advances.
      // The small tolerance absorbs rounding.
      if (maxWidth >= 0.0f && !IsSpace(c) && i > begin && width + chars[i].advance > maxWidth + 1e-3f) {
        if (breakAt != SIZE_MAX && breakAt > begin) {
          size_t end = trimmedEnd(begin, breakAt);
          lines.push_back(Line{begin, end, measureFrom(begin, end)});
          // Goes back to the start of the word that did not fit: in "one two", an overflow inside
          // "two" ends the line at index 3 and resumes at 4.
          i = breakAt;
        } else {
          // No space to break at, so the word is split before the character that overflowed.
          lines.push_back(Line{begin, i, width});
        }
        begin = i;
        width = 0.0f;
        breakAt = SIZE_MAX;
        previous = 0;
        // Measure the character again as the first of the new line (no kerning against the last line).
        --i;
        continue;
      }
      width += chars[i].advance;
      if (IsSpace(c)) breakAt = i + 1;
      previous = c;
    }
    size_t end = trimmedEnd(begin, std::min(i, chars.size()));
    lines.push_back(Line{begin, end, measureFrom(begin, end)});
    if (!hardBreak) break;
    // "\r\n" is one break.
    if (chars[i].codepoint == U'\r' && i + 1 < chars.size() && chars[i + 1].codepoint == U'\n') ++i;
    ++i;
  }

  float ascent = float(face.Ascent()) * scale;
  float descent = float(face.Descent()) * scale;
  float lineHeight = float(face.LineSkip()) * scale * settings.lineSpacing;
  layout.lineCount_ = int(lines.size());
  // Line spacing applies between baselines only; the ends add one ascent and one descent, the
  // latter being negative below the baseline.
  layout.height_ = lines.empty() ? 0.0f : float(lines.size() - 1) * lineHeight + (ascent - descent);
  for (const Line& line : lines) layout.width_ = std::max(layout.width_, line.width);

  float top = rect.y + rect.height;
  // Shares out the spare height: a block 100 high, centred in a rectangle of 400, starts 150 below
  // the top.
  float blockTop = top - (rect.height - layout.height_) * VerticalShareFromTop(settings.alignment);
  float baseline = blockTop - ascent;
  for (const Line& line : lines) {
    float x = rect.x + (rect.width - line.width) * HorizontalShare(settings.alignment);
    for (size_t k = line.begin; k < line.end; ++k) {
      const Char& c = chars[k];
      // Spaces produce no glyph but still move the pen.
      if (!IsSpace(c.codepoint)) layout.glyphs_.push_back(Glyph{c.codepoint, {x, baseline}, c.color});
      x += c.advance;
    }
    baseline -= lineHeight;
  }
  return layout;
}

}  // namespace engine
