#pragma once

#include <memory>
#include <vector>

#include "engine/assets/data_asset.h"
#include "kit/ui/i_dialogue_content.h"

namespace Tessmor::Brackenkit {

// An authored list of dialogue contents.
class DialogueAsset : public engine::DataAsset {
 public:
  std::vector<std::shared_ptr<IDialogueContent>> contents;

  // Reads "contents", entries of the content types registered for IDialogueContent.
  void Read(engine::AssetReader& reader) override;
};

}  // namespace Tessmor::Brackenkit
