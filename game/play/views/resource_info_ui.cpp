/*
 * Writes a formatted number and sets or reads the icon's sprite; without its text or image a
 * setter does nothing, and the getter gives nullptr.
 */
#include "game/play/views/resource_info_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Tessmor::Glimmerfold {

void ResourceInfoUI::SetValue(int32_t value) {
  if (text) text->SetText(engine::Text::FormatNumber(value));
}

const engine::Sprite* ResourceInfoUI::Icon() const {
  return icon ? icon->Sprite() : nullptr;
}

void ResourceInfoUI::SetIcon(const engine::Sprite* sprite) {
  if (icon) icon->SetSprite(sprite);
}

}  // namespace Tessmor::Glimmerfold
