/*
 * Switches a tab between its two looks: the backgrounds swap at once, while the icon moves and
 * scales through tweens.
 */
#include "game/play/views/menu_tab_button.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"

namespace Tessmor::Glimmerfold {

void MenuTabButton::SetSelected(bool value) {
  UiElement::SetSelected(value);
  if (bgNormal) bgNormal->GetGameObject().SetActive(!value);
  if (bgSelected) bgSelected->GetGameObject().SetActive(value);
  if (!icon) return;
  engine::Transform& iconTransform = icon->GetGameObject().GetTransform();
  // A quick reselection can find the last tweens still running; left alive, they would drive the
  // icon against the new ones.
  iconMove.Kill();
  iconScale.Kill();
  iconMove = engine::DOLocalMove(iconTransform, {0.0f, value ? kSelectedRise : 0.0f, 0.0f}, kSelectSeconds);
  float scale = value ? kSelectedScale : 1.0f;
  iconScale = engine::DOScale(iconTransform, glm::vec3(scale), kSelectSeconds);
}

}  // namespace Tessmor::Glimmerfold
