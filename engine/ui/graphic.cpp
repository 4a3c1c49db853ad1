/*
 * Holds a graphic's colour and finds its canvas by a fresh search each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

void Graphic::SetColor(glm::vec4 color) {
  color_ = color;
}

Canvas* Graphic::GetCanvas() const {
  return GetGameObject().GetComponentInParent<Canvas>(true);
}

}  // namespace engine
