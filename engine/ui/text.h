#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

// The weight of a label's font.
enum class FontStyle { Normal, Bold };

// Whether lines wrap at the label's width or run past it.
enum class HorizontalWrapMode { Wrap, Overflow };

// A text label: rich text with colour tags, line breaks, wrapping and alignment in its rect transform,
// drawn with a real font (DejaVu Sans unless told otherwise). It tells layouts its preferred size: the
// width of its longest line unwrapped, and the height of its lines wrapped at its current width.
class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // Fills the "{0}" placeholders of `format` with the number: its integer part and, when it has a
  // fractional part, a point and up to nine fractional digits without trailing zeros (2 → "2",
  // 2.2 → "2.2").
  void SetText(std::string_view format, double value);
  static std::string FormatNumber(double value);

  // nullptr: the default font (its bold face for bold text).
  engine::Font* Font() const { return font_; }
  void SetFont(engine::Font* font);
  // The size of a line's em square in canvas units.
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  engine::FontStyle FontStyle() const { return fontStyle_; }
  void SetFontStyle(engine::FontStyle style);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool value);
  HorizontalWrapMode HorizontalOverflow() const { return wrapMode_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // The lines as laid out in the current rectangle; the reference holds until the text, its settings or
  // its rectangle change.
  const TextLayout& Layout() const;
  // The coloured runs of the text (tags removed).
  const std::vector<RichText::Run>& Runs() const;

  void PopulateMesh(UiMeshBuilder& mesh) override;

 private:
  struct LayoutKey {
    Rect rect;
    bool wrap;
    bool operator==(const LayoutKey&) const = default;
  };
  engine::Font* ResolvedFont() const;
  FontFace* LayoutFace() const;
  // What each cached layout is for; each has a slot of its own, so one never replaces another.
  enum Slot { kDrawn, kUnwrapped, kHeight, kSlots };
  const TextLayout& LayoutFor(Slot slot, const Rect& rect, bool wrap) const;
  void Invalidate();

  std::string text_;
  engine::Font* font_ = nullptr;
  float fontSize_ = 14.0f;
  engine::FontStyle fontStyle_ = engine::FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalWrapMode wrapMode_ = HorizontalWrapMode::Wrap;
  float lineSpacing_ = 1.0f;

  mutable std::optional<std::vector<RichText::Run>> runs_;
  mutable glm::vec4 runsColor_{1.0f};
  mutable std::optional<std::pair<LayoutKey, TextLayout>> layouts_[kSlots];
};

}  // namespace engine
