/*
 * Plays a brief punch scale on the container at each activation.
 */
#include "game/play/views/pop_on_enable.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace Tessmor::Glimmerfold {

void PopOnEnable::OnActivated() {
  if (!popContainer) return;
  pop.Kill();
  // A pop cut short leaves an in-between scale, so the next one starts again from 1.
  popContainer->SetLocalScale(glm::vec3(1.0f));
  pop = engine::DOPunchScale(*popContainer, glm::vec3(kPunch), kSeconds, 10, 1.0f);
}

}  // namespace Tessmor::Glimmerfold
