#pragma once

#include "engine/world/world_renderer.h"

namespace engine {

class Sprite;

// Shows a sprite in the world, in its object's x-y plane, sized by the sprite's pixels per unit and
// placed by its pivot. Seen from either side.
class SpriteRenderer : public WorldRenderer {
 public:
  const engine::Sprite* Sprite() const { return sprite_; }
  void SetSprite(const engine::Sprite* sprite) { sprite_ = sprite; }

  void Draw(WorldDrawContext& context) const override;
  void CollectCorners(std::vector<glm::vec3>& corners) const override;

 private:
  bool LocalCorners(glm::vec3 (&corners)[4]) const;

  const engine::Sprite* sprite_ = nullptr;
};

}  // namespace engine
