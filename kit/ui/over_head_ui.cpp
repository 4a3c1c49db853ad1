/*
 * Pushes a health fraction and an armour number into whichever UI parts are assigned; each part is
 * checked before use, so a bar may lack some of them. Activation replays the stored values through
 * the same two setters that callers use, which brings pictures and visibility in step with the
 * fields.
 */
#include "kit/ui/over_head_ui.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Tessmor::Brackenkit {

namespace {

constexpr float kLagSeconds = 0.2f;

}  // namespace

void OverHeadUI::OnActivated() {
  Set(value);
  SetArmor(armor);
}

void OverHeadUI::Set(float newValue) {
  value = std::clamp(newValue, 0.0f, 1.0f);
  if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(newValue);
  if (engine::Image* lagging = tweenImage.Get())
    engine::DOFillAmount(*lagging, newValue, kLagSeconds).SetEase(engine::Ease::OutQuad);
  // Tested on the clamped value: 1.5 is stored as 1, so it hides the bar just as exactly 1 does.
  if (healthBar) healthBar->GetGameObject().SetActive(value > 0.0f && value < 1.0f);
}

void OverHeadUI::SetArmor(float newArmor) {
  armor = newArmor;
  if (engine::Text* label = armorText.Get()) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    label->SetText(fmt::format("{}", static_cast<long long>(std::nearbyint(newArmor))));
  }
  if (armorPart) armorPart->SetActive(newArmor > 0.0f);
}

}  // namespace Tessmor::Brackenkit
