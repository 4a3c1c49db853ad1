#pragma once

#include "engine/world/world_renderer.h"

namespace engine {

// The simple shapes a mesh renderer can show.
enum class MeshShape {
  Quad,  // 1 × 1 in the object's x-y plane, centred, seen from either side
  Box,   // a 1 × 1 × 1 cube, centred, its faces lit from above so edges read
};

// Draws a flat-coloured quad or box in the world, scaled by its transform.
class MeshRenderer : public WorldRenderer {
 public:
  MeshShape Shape() const { return shape_; }
  void SetShape(MeshShape shape) { shape_ = shape; }

  void Draw(WorldDrawContext& context) const override;
  void CollectCorners(std::vector<glm::vec3>& corners) const override;

 private:
  MeshShape shape_ = MeshShape::Box;
};

}  // namespace engine
