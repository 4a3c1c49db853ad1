#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture_source.h"

namespace engine {

class FontFace;

// The glyph pictures of one font face, packed into texture pages as they are first asked for, white
// with the glyph's coverage as alpha (text colour comes from the vertices). Atlases live as long as the
// faces, the whole run.
class GlyphAtlas {
 public:
  // Where one glyph's picture lies and how it sits on the pen position (see FontFace::Bitmap).
  struct Entry {
    const TextureSource* page = nullptr;  // nullptr for glyphs without a picture (spaces)
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
  };

  static GlyphAtlas& For(FontFace& face);
  const Entry& Get(char32_t codepoint);

  explicit GlyphAtlas(FontFace& face);
  ~GlyphAtlas();

 private:
  class Page;
  FontFace& face_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<char32_t, Entry> entries_;
  int cursorX_ = 0, cursorY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
