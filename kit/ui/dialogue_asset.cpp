/*
 * Replaces the asset's contents with the entries read, turning the reader's unique pointers into
 * shared ones that dialogue steps can hold.
 */
#include "kit/ui/dialogue_asset.h"

#include "engine/assets/asset_reader.h"

namespace Tessmor::Brackenkit {

void DialogueAsset::Read(engine::AssetReader& reader) {
  std::vector<std::unique_ptr<IDialogueContent>> read;
  reader.PolymorphicList("contents", read);
  contents.clear();
  for (auto& content : read) contents.emplace_back(std::move(content));
}

}  // namespace Tessmor::Brackenkit
