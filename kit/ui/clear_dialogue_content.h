#pragma once

#include "kit/ui/i_dialogue_content.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Brackenkit {

// A dialogue step that shows nothing: the box stays open, empty.
class ClearDialogueContent : public IDialogueContent {
 public:
  // Has no fields to read.
  void Read(engine::AssetReader&) {}
};

}  // namespace Tessmor::Brackenkit
