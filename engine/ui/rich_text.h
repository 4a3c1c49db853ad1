#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// Text marked up with colour tags: <color=#RRGGBB>…</color> or <color=#RRGGBBAA>…</color> (hex digits in
// either case). Tags nest; a tag left open colours the rest of the text. Anything else that looks like
// a tag, a malformed colour and a closing tag without an opening one stay as they are, as plain text.
class RichText {
 public:
  // A stretch of text in one colour.
  struct Run {
    std::string text;
    glm::vec4 color{1.0f};
    bool operator==(const Run&) const = default;
  };

  // The text as runs, tags removed; untagged text takes `baseColor`. Runs are never empty.
  static std::vector<Run> Parse(std::string_view text, glm::vec4 baseColor);
  // The text with its colour tags removed.
  static std::string StripTags(std::string_view text);
  // Reads "RRGGBB" (opaque) or "RRGGBBAA"; false for anything else.
  static bool ParseHexColor(std::string_view hex, glm::vec4& color);
};

}  // namespace engine
