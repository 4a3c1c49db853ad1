#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A font at one pixel size: its line metrics, glyph advances, kerning and glyph pictures. All values are
// whole pixels, y up from the baseline.
class FontFace {
 public:
  // The horizontal metrics of one glyph.
  struct Glyph {
    bool present = false;
    int advance = 0;
  };
  // A glyph's coverage picture: `alpha` holds width × height bytes, rows from the top. `left` is the
  // picture's offset from the pen position, `top` the height of its top row above the baseline.
  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> alpha;
  };

  virtual ~FontFace() = default;

  virtual int PixelSize() const = 0;
  // Height above the baseline, depth below it (negative) and the distance between baselines.
  virtual int Ascent() const = 0;
  virtual int Descent() const = 0;
  virtual int LineSkip() const = 0;
  virtual Glyph GetGlyph(char32_t codepoint) = 0;
  // The change of advance between two neighbouring glyphs.
  virtual int Kerning(char32_t left, char32_t right) = 0;
  virtual Bitmap Render(char32_t codepoint) = 0;
};

}  // namespace engine
