#pragma once

namespace Tessmor::Brackenkit {

// Marks what one step of a dialogue can show.
class IDialogueContent {
 public:
  virtual ~IDialogueContent() = default;
};

}  // namespace Tessmor::Brackenkit
