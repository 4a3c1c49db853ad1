/*
 * Turns a unit quad or cube into coloured quads for the draw list. Corners pass through the
 * transform's matrix into world space and then through the context's projection, and the mean of
 * their four depths goes with the quad. The box path also drops faces turned away from the viewer
 * and lights the rest by their normal; the quad path does neither. Nothing is clipped: one corner
 * that fails to project drops the whole quad or face.
 */
#include "engine/world/mesh_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/world_draw_context.h"

namespace engine {
namespace {

// Corner i of the unit cube: bit 0 x, bit 1 y, bit 2 z.
glm::vec3 CubeCorner(int i) {
  return {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
}

// The faces of the cube as corner indices going around, with their outward normals.
struct Face {
  int corners[4];
  glm::vec3 normal;
};
constexpr Face kFaces[6] = {
    {{0, 2, 3, 1}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},  {{0, 1, 5, 4}, {0, -1, 0}},
    {{2, 6, 7, 3}, {0, 1, 0}},  {{0, 4, 6, 2}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},
};

// Points from the surface towards the light, so a larger dot product with a normal means a
// brighter face.
const glm::vec3 kLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));

glm::u8vec4 Shade(glm::vec4 color, float light) {
  glm::vec4 c{glm::vec3(color) * light, color.a};
  // Clamping comes first so the byte cast stays in range; adding 0.5 makes the truncating cast
  // round, so 0.5 becomes 128.
  return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void MeshRenderer::Draw(WorldDrawContext& context) const {
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  if (shape_ == MeshShape::Quad) {
    const glm::vec3 local[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
    Vertex vertices[4];
    float depth = 0.0f;
    for (int i = 0; i < 4; ++i) {
      float d;
      // Leaving here happens before BeginItem, so no half-built item reaches the list.
      if (!context.Project(glm::vec3(m * glm::vec4(local[i], 1.0f)), vertices[i].position, d)) return;
      vertices[i].color = Shade(Color(), 1.0f);
      depth += d * 0.25f;
    }
    context.list.BeginItem(SortingOrder(), depth);
    context.list.AddQuad(nullptr, vertices);
    return;
  }
  glm::vec3 world[8];
  for (int i = 0; i < 8; ++i) world[i] = glm::vec3(m * glm::vec4(CubeCorner(i), 1.0f));
  // The inverse transpose keeps normals perpendicular to their faces when the scale differs by
  // axis.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (const Face& face : kFaces) {
    glm::vec3 normal = normalMatrix * face.normal;
    if (glm::dot(normal, normal) < 1e-12f) continue;
    normal = glm::normalize(normal);
    glm::vec3 center(0.0f);
    for (int c : face.corners) center += world[c] * 0.25f;
    // Orthographic sight lines are all parallel; in perspective the line runs from the eye to this
    // face.
    glm::vec3 toFace = context.camera.orthographic ? context.viewForward : center - context.viewPosition;
    if (glm::dot(normal, toFace) >= 0.0f) continue;  // facing away
    Vertex vertices[4];
    float depth = 0.0f;
    bool visible = true;
    for (int k = 0; k < 4 && visible; ++k) {
      float d;
      visible = context.Project(world[face.corners[k]], vertices[k].position, d);
      depth += d * 0.25f;
    }
    if (!visible) continue;
    // Light runs from 0.6 for faces turned from the light up to 1.0; an unrotated top face gets
    // about 0.94.
    glm::u8vec4 color = Shade(Color(), 0.6f + 0.4f * std::max(0.0f, glm::dot(normal, kLight)));
    for (Vertex& v : vertices) v.color = color;
    context.list.BeginItem(SortingOrder(), depth);
    context.list.AddQuad(nullptr, vertices);
  }
}

// Appends to what `corners` already holds, and gives all eight box corners whichever faces Draw
// would skip.
void MeshRenderer::CollectCorners(std::vector<glm::vec3>& corners) const {
  glm::mat4 m = GetTransform().LocalToWorldMatrix();
  if (shape_ == MeshShape::Quad) {
    for (glm::vec3 p : {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0), glm::vec3(0.5f, 0.5f, 0),
                        glm::vec3(-0.5f, 0.5f, 0)})
      corners.push_back(glm::vec3(m * glm::vec4(p, 1.0f)));
    return;
  }
  for (int i = 0; i < 8; ++i) corners.push_back(glm::vec3(m * glm::vec4(CubeCorner(i), 1.0f)));
}

}  // namespace engine
