/*
 * Turns a dialogue step into text and into a hash. The hash covers the same fields as equality, so
 * equal steps hash alike.
 */
#include "kit/ui/dialogue_content_options.h"

#include <typeinfo>

#include <fmt/format.h>

#include "kit/ui/record_text.h"

namespace Tessmor::Brackenkit {

std::string ToString(DialogueContentOptions::Position position) {
  switch (position) {
    case DialogueContentOptions::Position::None:
      return "None";
    case DialogueContentOptions::Position::Center:
      return "Center";
    case DialogueContentOptions::Position::Top:
      return "Top";
    case DialogueContentOptions::Position::Bottom:
      return "Bottom";
  }
  // Reached only by a value outside the enumerators; one cast from 7 prints as "7".
  return std::to_string(static_cast<int>(position));
}

std::string DialogueContentOptions::ToString() const {
  // Stays empty for a step without content, so the text then ends in "content = " and the closing
  // brace.
  std::string contentText;
  if (content) {
    const auto& shown = *content;  // named, so typeid reads no expression with effects
    contentText = RecordText::TypeName(typeid(shown));
  }
  return fmt::format(
      "DialogueContentOptions {{ position = {}, clear = {}, hideWhenDone = {}, hideMaskWhenDone = {}, "
      "defaultContinue = {}, hideWithUnmask = {}, content = {} }}",
      Tessmor::Brackenkit::ToString(position), RecordText::Bool(clear), RecordText::Bool(hideWhenDone),
      RecordText::Bool(hideMaskWhenDone), RecordText::Bool(defaultContinue), RecordText::Bool(hideWithUnmask),
      contentText);
}

size_t DialogueContentOptions::Hash() const {
  size_t seed = std::hash<int>{}(static_cast<int>(position));
  // The running seed feeds each round, so the order of the fields counts as well as their values.
  auto combine = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
  for (bool flag : {clear, hideWhenDone, hideMaskWhenDone, defaultContinue, hideWithUnmask})
    combine(std::hash<bool>{}(flag));
  // Hashes the pointer, as equality does; two contents with the same text still count as
  // different.
  combine(std::hash<const void*>{}(content.get()));
  return seed;
}

}  // namespace Tessmor::Brackenkit
