/*
 * Renders glyphs on first request and packs them into square pages in rows, or shelves, filled
 * left to right and top to bottom. Get looks in the entry cache first; on a miss it has the face
 * render the glyph, finds room at the shared cursor, writes the coverage and stores the entry.
 * Only the newest page takes glyphs, so the cursor and shelf height describe that page alone.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <map>

#include "engine/assets/font_face.h"

namespace engine {

// One texture page of an atlas.
class GlyphAtlas::Page final : public TextureSource {
 public:
  explicit Page(int size) : size_(size), rgba_(size_t(size) * size * 4, 0) {
    for (size_t i = 0; i < rgba_.size(); i += 4) rgba_[i] = rgba_[i + 1] = rgba_[i + 2] = 255;
  }
  int TextureWidth() const override { return size_; }
  int TextureHeight() const override { return size_; }
  const uint8_t* Pixels() const override { return rgba_.data(); }
  bool SmoothSampling() const override { return false; }

  // Does no bounds check; Get must have found room first.
  void Write(int x, int y, const FontFace::Bitmap& bitmap) {
    for (int row = 0; row < bitmap.height; ++row)
      for (int col = 0; col < bitmap.width; ++col)
        rgba_[(size_t(y + row) * size_ + size_t(x + col)) * 4 + 3] =
            bitmap.alpha[size_t(row) * bitmap.width + col];
    MarkPixelsChanged();
  }
  int Size() const { return size_; }

 private:
  int size_;
  std::vector<uint8_t> rgba_;
};

GlyphAtlas::GlyphAtlas(FontFace& face) : face_(face) {}
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::For(FontFace& face) {
  static std::map<FontFace*, std::unique_ptr<GlyphAtlas>> atlases;
  auto& atlas = atlases[&face];
  if (!atlas) atlas = std::make_unique<GlyphAtlas>(face);
  return *atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(char32_t codepoint) {
  auto it = entries_.find(codepoint);
  if (it != entries_.end()) return it->second;
  Entry entry;
  FontFace::Bitmap bitmap = face_.Render(codepoint);
  if (bitmap.width > 0 && bitmap.height > 0) {
    constexpr int kPad = 1;
    // Sixteen glyph sizes across, within limits: 40 gives 640, 10 gives 256 and 200 gives 2048. A
    // larger bitmap then raises the side, so it fits an empty page.
    int pageSize = std::clamp(face_.PixelSize() * 16, 256, 2048);
    pageSize = std::max(pageSize, std::max(bitmap.width, bitmap.height) + 2 * kPad);
    if (pages_.empty() || pages_.back()->Size() < bitmap.width + kPad) {
      pages_.push_back(std::make_unique<Page>(pageSize));
      cursorX_ = cursorY_ = shelfHeight_ = 0;
    }
    Page* page = pages_.back().get();
    if (cursorX_ + bitmap.width + kPad > page->Size()) {
      cursorX_ = 0;
      // If the tallest glyph of the first shelf is 30 high, the next shelf starts at 31.
      cursorY_ += shelfHeight_ + kPad;
      shelfHeight_ = 0;
    }
    if (cursorY_ + bitmap.height + kPad > page->Size()) {
      pages_.push_back(std::make_unique<Page>(pageSize));
      page = pages_.back().get();
      cursorX_ = cursorY_ = shelfHeight_ = 0;
    }
    page->Write(cursorX_, cursorY_, bitmap);
    entry.page = page;
    entry.x = cursorX_;
    entry.y = cursorY_;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    cursorX_ += bitmap.width + kPad;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
  }
  // Glyphs without a picture are stored too, so they are not rendered again. The returned
  // reference survives later insertions, as unordered_map does not move its elements.
  return entries_.emplace(codepoint, entry).first->second;
}

}  // namespace engine
