/*
 * Splits text with colour tags into coloured runs in one pass from left to right. A stack holds
 * the open colours above the base colour, and plain characters gather in a buffer that is flushed
 * in the top colour just before the stack changes. Stripping tags is the same parse with the run
 * texts joined.
 */
#include "engine/ui/rich_text.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

}  // namespace

bool RichText::ParseHexColor(std::string_view hex, glm::vec4& color) {
  // Both lengths are even, which keeps hex[i + 1] inside the view.
  if (hex.size() != 6 && hex.size() != 8) return false;
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    channels[i / 2] = float(high * 16 + low) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, glm::vec4 baseColor) {
  std::vector<Run> runs;
  std::vector<glm::vec4> stack{baseColor};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // A tag that repeats the current colour therefore makes no split.
    if (!runs.empty() && runs.back().color == stack.back())
      runs.back().text += current;
    else
      runs.push_back(Run{current, stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::string_view rest = text.substr(i);
      if (rest.starts_with(kOpen)) {
        size_t end = rest.find('>');
        glm::vec4 color;
        if (end != std::string_view::npos &&
            ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()), color)) {
          flush();
          stack.push_back(color);
          i += end + 1;
          continue;
        }
      } else if (rest.starts_with(kClose) && stack.size() > 1) {
        // Must come before the pop, since the text so far belongs to the colour being closed.
        flush();
        stack.pop_back();
        i += kClose.size();
        continue;
      }
    }
    current += text[i++];
  }
  flush();
  return runs;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const Run& run : Parse(text, glm::vec4(1.0f))) out += run.text;
  return out;
}

}  // namespace engine
