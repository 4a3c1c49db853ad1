#include "game/shell/text_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"

namespace Tessmor::Glimmerfold {
namespace {

// The length of the markup tag that starts at `at` ("<b>", "</color>", "<color=#FF0000FF>"), or 0 when
// the '<' there starts no tag (as in "a < b").
size_t TagLength(std::string_view text, size_t at) {
  if (text[at] != '<' || at + 1 >= text.size()) return 0;
  size_t nameStart = at + 1 + (text[at + 1] == '/' ? 1 : 0);
  if (nameStart >= text.size() || !std::isalpha(static_cast<unsigned char>(text[nameStart]))) return 0;
  for (size_t i = nameStart; i < text.size(); ++i) {
    if (text[i] == '>') return i - at + 1;
    if (text[i] == '<') return 0;
  }
  return 0;
}

// Marks each character that lies outside every markup tag. A keyword is wrapped only there: inside a
// tag's own text ("<color=#…>", "</color>") a colour would break the markup. Coloured spans are no
// boundary, so keywords inside them get a colour of their own, nested.
std::vector<bool> OutsideTags(std::string_view text) {
  std::vector<bool> outside(text.size(), true);
  for (size_t i = 0; i < text.size();) {
    if (size_t length = TagLength(text, i)) {
      std::fill_n(outside.begin() + static_cast<std::ptrdiff_t>(i), length, false);
      i += length;
      continue;
    }
    ++i;
  }
  return outside;
}

// The start of the first occurrence of `word` at or after `from` that lies wholly outside tags.
size_t FindOutsideTags(std::string_view text, const std::vector<bool>& outside, std::string_view word,
                       size_t from) {
  for (size_t at = text.find(word, from); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if (std::all_of(outside.begin() + static_cast<std::ptrdiff_t>(at),
                    outside.begin() + static_cast<std::ptrdiff_t>(at + word.size()),
                    [](bool o) { return o; }))
      return at;
  }
  return std::string_view::npos;
}

// Wraps every occurrence of `word` outside tags in `open` … `close`, left to right, without overlaps.
std::string WrapOutsideTags(const std::string& text, std::string_view word, const std::string& open,
                            std::string_view close) {
  std::vector<bool> outside = OutsideTags(text);
  std::string out;
  size_t copied = 0;
  for (size_t at = FindOutsideTags(text, outside, word, 0); at != std::string_view::npos;
       at = FindOutsideTags(text, outside, word, at + word.size())) {
    out.append(text, copied, at - copied);
    out += open;
    out += word;
    out += close;
    copied = at + word.size();
  }
  out.append(text, copied, std::string::npos);
  return out;
}

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::string TextSettings::ColorText(const Color& color) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                     ToByte(color.a));
}

std::string TextSettings::Evaluate(const std::string& sourceText) const {
  std::string text = sourceText;
  for (const auto& item : items_) {
    for (const auto& variation : item.sourceTextVariations) {
      // Whether a keyword is present is judged on the unchanged source, never on the colours added so far.
      if (variation.empty() || sourceText.find(variation) == std::string::npos) continue;
      engine::Log::Info("{0}", variation);
      if (item.changeColor) {
        std::string colorText = ColorText(item.color);
        engine::Log::Info("{0}", colorText);
        text = WrapOutsideTags(text, variation, "<color=#" + colorText + ">", "</color>");
      }
      break;
    }
  }
  return text;
}

void TextSettings::TextSettingsItem::Read(engine::AssetReader& reader) {
  reader.Read("sourceTextVariations", sourceTextVariations);
  reader.Read("bold", bold);
  reader.Read("changeColor", changeColor);
  reader.Object("color", [this](engine::AssetReader& channels) {
    channels.Read("r", color.r);
    channels.Read("g", color.g);
    channels.Read("b", color.b);
    channels.Read("a", color.a);
  });
  reader.Read("effect", effect);
}

void TextSettings::Read(engine::AssetReader& reader) {
  reader.Objects("items", [this](engine::AssetReader& entry) {
    TextSettingsItem item;
    item.Read(entry);
    items_.push_back(std::move(item));
  });
}

}  // namespace Tessmor::Glimmerfold
