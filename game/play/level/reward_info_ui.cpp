/*
 * Puts a reward on the card in one synchronous call, the icon first, then the texts and the
 * haptic; an image or label that is not set is skipped.
 */
#include "game/play/level/reward_info_ui.h"

#include <glm/vec3.hpp>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/utils.h"
#include "game/shell/i_has_info.h"

namespace Tessmor::Glimmerfold {

engine::Task<void> RewardInfoUI::Show(const IHasInfo& infoItem) {
  if (engine::Image* image = icon.Get()) {
    image->SetFlatWithoutSprite(false);
    image->SetSprite(engine::Resources::LoadSprite(infoItem.Icon()));
    engine::Transform& transform = image->GetTransform();
    // A punch left over from the last reward would go on scaling the icon, so it ends and the
    // scale returns to 1 before the new one starts.
    punch.Kill();
    transform.SetLocalScale(glm::vec3(1.0f));
    punch = engine::DOPunchScale(transform, glm::vec3(0.5f), 0.4f, 10, 1.0f);
  }
  if (categoryText) categoryText->SetText("New " + infoItem.Category());
  if (labelText) labelText->SetText(infoItem.Label());
  if (descriptionText) descriptionText->SetText(infoItem.Description());
  Utils::PlayHaptics(Utils::HapticsType::Medium);
  return engine::Task<void>::CompletedTask();
}

}  // namespace Tessmor::Glimmerfold
