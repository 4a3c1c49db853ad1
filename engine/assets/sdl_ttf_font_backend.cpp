/*
 * Implements the font back end with SDL_ttf. The back end starts the library when a font is first
 * opened and hands each TTF_Font to a face, which owns it and closes it. A face answers line
 * metrics straight from the library and remembers glyph metrics per codepoint, while pictures are
 * rendered anew on each call. A picture is made by drawing the glyph in white, converting it to a
 * known pixel layout and keeping the alpha of the covered box.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "engine/assets/font_backend.h"

namespace engine {
namespace {

// One TrueType face at one size, with its glyph metrics cached.
class TtfFontFace final : public FontFace {
 public:
  // Takes over the open font. Hinting and kerning are set before any glyph is measured, so all
  // cached metrics come from the same settings.
  TtfFontFace(TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(font_, 1);
  }
  ~TtfFontFace() override {
    // Faces live as long as their font, normally the whole run; TTF may already be shut down then.
    if (TTF_WasInit()) TTF_CloseFont(font_);
  }

  int PixelSize() const override { return pixelSize_; }
  int Ascent() const override { return TTF_FontAscent(font_); }
  int Descent() const override { return TTF_FontDescent(font_); }
  int LineSkip() const override { return TTF_FontLineSkip(font_); }

  Glyph GetGlyph(char32_t codepoint) override {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    Glyph glyph;
    int minX, maxX, minY, maxY, advance;
    if (TTF_GlyphIsProvided32(font_, Uint32(codepoint)) &&
        TTF_GlyphMetrics32(font_, Uint32(codepoint), &minX, &maxX, &minY, &maxY, &advance) == 0) {
      glyph.present = true;
      glyph.advance = advance;
    }
    // Missing glyphs are stored too, as not present with advance 0, so the library is asked once
    // per codepoint.
    glyphs_.emplace(codepoint, glyph);
    return glyph;
  }

  int Kerning(char32_t left, char32_t right) override {
    return TTF_GetFontKerningSizeGlyphs32(font_, Uint32(left), Uint32(right));
  }

  Bitmap Render(char32_t codepoint) override {
    Bitmap bitmap;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, Uint32(codepoint), white);
    if (!rendered) return bitmap;
    // RGBA32 puts the bytes in the order R, G, B, A on every platform, which is why alpha is read
    // at offset 3 below.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return bitmap;
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    // Crop to the covered pixels; the rendered picture spans the whole line height.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    // Rows are addressed by pitch, since SDL may pad them beyond w * 4 bytes.
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        if (pixels[y * surface->pitch + x * 4 + 3]) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    // The box started inverted (x1 and y1 at -1), so a glyph without covered pixels, such as a
    // space, fails this test and gives an empty bitmap.
    if (x1 >= x0 && y1 >= y0) {
      bitmap.width = x1 - x0 + 1;
      bitmap.height = y1 - y0 + 1;
      // The pen sits at x = 0 unless the glyph reaches left of it, which shifts the picture right.
      int minX = 0, maxX, minY, maxY, advance;
      TTF_GlyphMetrics32(font_, Uint32(codepoint), &minX, &maxX, &minY, &maxY, &advance);
      // With minX = -2 and x0 = 0 the picture starts at -2; with minX = 3 and x0 = 3 nothing is
      // subtracted and it starts at 3.
      bitmap.left = x0 - std::max(0, -minX);
      // Row 0 of the rendered picture lies at the ascent: with an ascent of 20 and y0 = 5, the top
      // row is 15 above the baseline.
      bitmap.top = TTF_FontAscent(font_) - y0;
      bitmap.alpha.resize(size_t(bitmap.width) * size_t(bitmap.height));
      for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
          bitmap.alpha[size_t(y) * bitmap.width + x] = pixels[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
  }

 private:
  TTF_Font* font_;
  int pixelSize_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class TtfFontBackend final : public FontBackend {
 public:
  std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize, std::string& error) override {
    // Checked on each open, so a failed start is tried again with the next font.
    if (!TTF_WasInit() && TTF_Init() != 0) {
      error = TTF_GetError();
      return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
      error = TTF_GetError();
      return nullptr;
    }
    return std::make_unique<TtfFontFace>(font, pixelSize);
  }
};

}  // namespace

std::unique_ptr<FontBackend> CreateTtfFontBackend() {
  return std::make_unique<TtfFontBackend>();
}

}  // namespace engine
