/*
 * Turns a label's string and settings into coloured runs, placed glyphs and finally textured
 * quads. Setters store a value and drop the cached runs and layouts, which the const getters
 * rebuild on demand. Placement uses a font face near the font size, while PopulateMesh picks a
 * second face sized for the target's pixels, so a change of scale alters the glyph pictures but
 * not the line breaks.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/font.h"
#include "engine/assets/resources.h"
#include "engine/core/rect_transform.h"
#include "engine/render/glyph_atlas.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {

std::string Text::FormatNumber(double value) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  // Whole numbers under 1e15 skip the fraction handling; the inner test turns -0.0 into 0.0 so
  // that no minus sign shows.
  if (value == std::trunc(value) && std::abs(value) < 1e15)
    return fmt::format("{:.0f}", value == 0.0 ? 0.0 : value);
  // The shortest text that reads back as the same number; single-precision values (most callers) as
  // floats, so 2.2f shows as 2.2 rather than its binary expansion.
  float single = float(value);
  std::string text = double(single) == value ? fmt::format("{}", single) : fmt::format("{}", value);
  size_t point = text.find('.');
  bool plain = text.find_first_of("eE") == std::string::npos;
  // Exponent forms and long fractions are redone with nine fixed decimals: 1.0 / 3.0 becomes
  // 0.333333333, and 1e-12 becomes 0.000000000, stripped below to 0.
  if (!plain || point == std::string::npos || text.size() - point - 1 > 9) {
    text = fmt::format("{:.9f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -1e-12 ends up here as "-0".
    if (text == "-0") text = "0";
  }
  return text;
}

void Text::SetText(std::string text) {
  // Equal text keeps the cached layouts, and references to them stay usable.
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void Text::SetText(std::string_view format, double value) {
  std::string number = FormatNumber(value);
  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    // Just the exact three characters match; the inserted number is not scanned again.
    if (format.substr(i).starts_with("{0}")) {
      out += number;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  SetText(std::move(out));
}

void Text::SetFont(engine::Font* font) {
  font_ = font;
  Invalidate();
}

void Text::SetFontSize(float size) {
  // A negative size becomes 0, for which LayoutFace gives no face and the layout stays empty.
  fontSize_ = std::max(0.0f, size);
  Invalidate();
}

void Text::SetFontStyle(engine::FontStyle style) {
  fontStyle_ = style;
  Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
  alignment_ = alignment;
  Invalidate();
}

void Text::SetSupportRichText(bool value) {
  richText_ = value;
  Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  wrapMode_ = mode;
  Invalidate();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  Invalidate();
}

void Text::Invalidate() {
  runs_.reset();
  for (auto& layout : layouts_) layout.reset();
}

engine::Font* Text::ResolvedFont() const {
  if (fontStyle_ == engine::FontStyle::Bold) {
    if (!font_) return Resources::DefaultBoldFont();
    // Without a bold companion font, bold text falls back to the label's regular one.
    if (engine::Font* bold = Resources::LoadFont(font_->Name() + "-Bold")) return bold;
    return font_;
  }
  return font_ ? font_ : Resources::DefaultFont();
}

FontFace* Text::LayoutFace() const {
  engine::Font* font = ResolvedFont();
  if (!font || fontSize_ <= 0.0f) return nullptr;
  // Faces come in whole pixel sizes: a font size of 14.4 uses the 14-pixel face, and
  // TextLayout::Build scales its metrics by 14.4 / 14.
  return font->Face(std::max(1, int(std::lround(fontSize_))));
}

const std::vector<RichText::Run>& Text::Runs() const {
  // Colour is compared here because runs and glyphs carry copies of it; when it differs, the
  // layouts built from the old runs must go too.
  if (!runs_ || runsColor_ != Color()) {
    runsColor_ = Color();
    runs_ = richText_ ? RichText::Parse(text_, runsColor_) : std::vector<RichText::Run>{{text_, runsColor_}};
    for (auto& layout : layouts_) layout.reset();
  }
  return *runs_;
}

const TextLayout& Text::LayoutFor(Slot slot, const Rect& rect, bool wrap) const {
  // Must come before the cache lookup, since Runs may empty the slots.
  const auto& runs = Runs();
  LayoutKey key{rect, wrap};
  auto& cached = layouts_[slot];
  if (cached && cached->first == key) return cached->second;
  TextLayout layout;
  if (FontFace* face = LayoutFace()) {
    TextLayout::Settings settings{fontSize_, alignment_, wrap, lineSpacing_};
    layout = TextLayout::Build(runs, *face, settings, rect);
  }
  cached.emplace(key, std::move(layout));
  return cached->second;
}

const TextLayout& Text::Layout() const {
  RectTransform* rect = GetRectTransform();
  Rect r = rect ? rect->GetRect() : Rect{};
  return LayoutFor(kDrawn, r, wrapMode_ == HorizontalWrapMode::Wrap);
}

float Text::PreferredWidth() const {
  // The constant empty rectangle keeps this entry valid when the label is resized.
  return LayoutFor(kUnwrapped, Rect{}, false).Width();
}

float Text::PreferredHeight() const {
  RectTransform* rect = GetRectTransform();
  Rect r = rect ? rect->GetRect() : Rect{};
  // Just the width goes into the key, so moving the label or changing its height does not force a
  // new layout.
  return LayoutFor(kHeight, Rect{0.0f, 0.0f, r.width, 0.0f}, wrapMode_ == HorizontalWrapMode::Wrap).Height();
}

void Text::PopulateMesh(UiMeshBuilder& mesh) {
  const TextLayout& layout = Layout();
  if (layout.Glyphs().empty()) return;
  engine::Font* font = ResolvedFont();
  if (!font) return;
  float ppu = mesh.PixelsPerUnit();
  // A 14-unit font at 2 pixels per unit is drawn from 28-pixel glyph pictures.
  int pixelSize = std::clamp(int(std::lround(fontSize_ * ppu)), 1, 512);
  FontFace* face = font->Face(pixelSize);
  if (!face) return;
  GlyphAtlas& atlas = GlyphAtlas::For(*face);
  float unitsPerPixel = 1.0f / ppu;
  for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
    const GlyphAtlas::Entry& entry = atlas.Get(glyph.codepoint);
    if (!entry.page) continue;
    float pageW = float(entry.page->TextureWidth()), pageH = float(entry.page->TextureHeight());
    // Atlas offsets and sizes are in pixels of the drawn face, whereas the pen is in local units,
    // hence the conversion.
    glm::vec2 topLeft = glyph.pen + glm::vec2(float(entry.left), float(entry.top)) * unitsPerPixel;
    glm::vec2 size = glm::vec2(float(entry.width), float(entry.height)) * unitsPerPixel;
    Rect uv{float(entry.x) / pageW, float(entry.y) / pageH, float(entry.width) / pageW,
            float(entry.height) / pageH};
    mesh.AddGlyph(entry.page, topLeft, size, uv, {entry.width, entry.height}, glyph.color);
  }
}

}  // namespace engine
