#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/i_dialogue_content.h"

namespace Tessmor::Brackenkit {

// One step of a dialogue: what to show, where the box goes and how the step ends. Shared by reference:
// the box writes the position it chose back into the record it was given.
struct DialogueContentOptions {
  // Where the box goes; None keeps the last step's place (the centre for the first step).
  enum class Position { None = 0, Center = 1, Top = 2, Bottom = 3 };

  Position position = Position::None;
  // Remove the earlier steps' content before showing this one.
  bool clear = true;
  // Kept with the step; the box does not read it.
  bool hideWhenDone = true;
  // Kept with the step; the box does not read it.
  bool hideMaskWhenDone = true;
  // A background click advances past this step, and showing it completes only when the box hides.
  bool defaultContinue = true;
  // When the box hides during this step, the mask goes too, even with a hole.
  bool hideWithUnmask = false;
  // What to show; compared by identity.
  std::shared_ptr<IDialogueContent> content;

  std::shared_ptr<DialogueContentOptions> Clone() const {
    return std::make_shared<DialogueContentOptions>(*this);
  }
  bool operator==(const DialogueContentOptions& other) const = default;
  // "DialogueContentOptions { position = Center, clear = True, …, content = … }".
  std::string ToString() const;
  size_t Hash() const;
};

// The name of a position, as records print it.
std::string ToString(DialogueContentOptions::Position position);

}  // namespace Tessmor::Brackenkit

template <>
struct std::hash<Tessmor::Brackenkit::DialogueContentOptions> {
  size_t operator()(const Tessmor::Brackenkit::DialogueContentOptions& options) const {
    return options.Hash();
  }
};
