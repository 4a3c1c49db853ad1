#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

struct WorldDrawContext;

// The base of the things drawn in the world through the camera (sprites and simple meshes). Cameras
// draw them farthest first, after sorting by sorting order.
class WorldRenderer : public Component {
 public:
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  // Lower orders are drawn first, whatever their distance.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Adds the renderer's triangles as the camera of `context` sees them.
  virtual void Draw(WorldDrawContext& context) const = 0;
  // The world-space corners of its shape, for outlines.
  virtual void CollectCorners(std::vector<glm::vec3>& corners) const = 0;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  glm::vec4 color_{1.0f};
  int sortingOrder_ = 0;
};

}  // namespace engine
