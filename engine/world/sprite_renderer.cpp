/*
 * Turns a sprite into a world-space quad. LocalCorners is the shared first step: Draw projects its
 * corners and adds them to the draw list, while CollectCorners only moves them to world space.
 * When it returns false, both leave their output untouched.
 */
#include "engine/world/sprite_renderer.h"

#include <glm/gtc/type_precision.hpp>

#include "engine/assets/sprite.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/world_draw_context.h"

namespace engine {

bool SpriteRenderer::LocalCorners(glm::vec3 (&corners)[4]) const {
  if (!sprite_ || sprite_->Width() <= 0 || sprite_->Height() <= 0) return false;
  glm::vec2 size = sprite_->Size() / sprite_->PixelsPerUnit();
  // A sprite of size (2, 1) with pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5), which puts the
  // pivot at the local origin.
  glm::vec2 min = -sprite_->Pivot() * size, max = min + size;
  // Top-left, top-right, bottom-right, bottom-left, matching the texture's corners.
  corners[0] = {min.x, max.y, 0.0f};
  corners[1] = {max.x, max.y, 0.0f};
  corners[2] = {max.x, min.y, 0.0f};
  corners[3] = {min.x, min.y, 0.0f};
  return true;
}

void SpriteRenderer::Draw(WorldDrawContext& context) const {
  glm::vec3 local[4];
  if (!LocalCorners(local)) return;
  const Transform& transform = GetTransform();
  glm::mat4 m = transform.LocalToWorldMatrix();
  static constexpr glm::vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Adding 0.5 makes the later cast to bytes round to nearest: 0.5 gives 127.5 + 0.5 = 128, and
  // 1.0 gives 255.5, cut to 255.
  glm::vec4 c = glm::clamp(Color(), 0.0f, 1.0f) * 255.0f + 0.5f;
  Vertex vertices[4];
  float depth = 0.0f;
  for (int i = 0; i < 4; ++i) {
    float d;
    // One corner that fails to project drops the whole quad; nothing has been added to the list
    // yet.
    if (!context.Project(glm::vec3(m * glm::vec4(local[i], 1.0f)), vertices[i].position, d)) return;
    vertices[i].color = glm::u8vec4(c);
    vertices[i].uv = kUv[i];
    // Four quarters add up to the mean corner depth, which is the item's sort depth.
    depth += d * 0.25f;
  }
  context.list.BeginItem(SortingOrder(), depth);
  context.list.AddQuad(sprite_, vertices);
}

void SpriteRenderer::CollectCorners(std::vector<glm::vec3>& corners) const {
  glm::vec3 local[4];
  if (!LocalCorners(local)) return;
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  for (const glm::vec3& p : local) corners.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
}

}  // namespace engine
