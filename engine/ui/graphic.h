#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class Canvas;
class UiMeshBuilder;

// Something a canvas draws: the base of images and text labels. It fills its rect transform, takes a
// colour, and, as a raycast target, catches the pointer over its rectangle.
class Graphic : public Component {
 public:
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color);
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // The nearest canvas among the object and its parents.
  Canvas* GetCanvas() const;

  // Adds the graphic's shapes in its rect transform's local space.
  virtual void PopulateMesh(UiMeshBuilder& mesh) = 0;
  // Whether the pointer at this screen point hits the graphic, given that it lies over its rectangle.
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const {
    (void)screenPoint;
    return true;
  }

 private:
  glm::vec4 color_{1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
