#include "engine/ui/ui_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/scratch_lease.h"
#include "engine/render/draw_list.h"
#include "engine/world/camera_projection.h"

namespace engine {
namespace {

struct Corner {
  glm::vec2 position;
  glm::vec2 uv;
};

// Keeps the part of a convex polygon on one side of an axis-aligned line.
void Clip(const std::vector<Corner>& in, int axis, float value, bool keepBelow, std::vector<Corner>& out) {
  out.clear();
  size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Corner& a = in[i];
    const Corner& b = in[(i + 1) % n];
    bool aIn = keepBelow ? a.position[axis] <= value : a.position[axis] >= value;
    bool bIn = keepBelow ? b.position[axis] <= value : b.position[axis] >= value;
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      float t = (value - a.position[axis]) / (b.position[axis] - a.position[axis]);
      Corner cut{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
      // Exactly on the line, so that the pieces on both sides of it share their edge to the bit.
      cut.position[axis] = value;
      out.push_back(cut);
    }
  }
}

glm::u8vec4 ToBytes(glm::vec4 color) {
  // Adding 0.5 makes the truncating conversion round to nearest: 0.5 becomes 127.5, then 128.
  glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(c);
}

}  // namespace

// The mapping is copied, but the list is held by reference and must outlive the builder.
UiMeshBuilder::UiMeshBuilder(DrawList& list, const Mapping& mapping, float alpha)
    : list_(list), mapping_(mapping), alpha_(alpha) {}

bool UiMeshBuilder::ToScreen(const glm::mat4& localToWorld, const CameraProjection* camera, glm::vec2 local,
                             glm::vec2& screen) {
  glm::vec3 world = glm::vec3(localToWorld * glm::vec4(local, 0.0f, 1.0f));
  if (!camera) {
    screen = glm::vec2(world);
    return true;
  }
  glm::vec3 projected;
  // On failure the output is left untouched, so callers must check the result before using it.
  if (!camera->ToScreen(world, projected)) return false;
  screen = glm::vec2(projected);
  return true;
}

bool UiMeshBuilder::ToTarget(glm::vec2 local, glm::vec2& target) const {
  glm::vec2 screen;
  if (!ToScreen(mapping_.localToWorld, mapping_.camera, local, screen)) return false;
  // With a target height of 1080 and a scale of 1, screen y 100 becomes 980.
  target = {screen.x * mapping_.targetScale.x, mapping_.targetHeight - screen.y * mapping_.targetScale.y};
  return true;
}

// Measures how far one local unit along x moves on the target, starting at the local origin. Under
// a perspective camera the value holds for that place, not for the whole graphic.
float UiMeshBuilder::PixelsPerUnit() const {
  glm::vec2 a, b;
  if (!ToTarget({0.0f, 0.0f}, a) || !ToTarget({1.0f, 0.0f}, b)) return 1.0f;
  // The lower bound keeps the result above zero, because Text::PopulateMesh divides by it.
  return std::max(1e-4f, glm::length(b - a));
}

void UiMeshBuilder::SetHole(std::optional<Rect> screenRect) {
  hole_.reset();
  if (!screenRect) return;
  const Rect& r = *screenRect;
  // On whole pixels: the pieces round the hole meet along its edges, and a rasterizer can leave a
  // column or row of pixels undimmed where such an edge falls between pixels.
  float x0 = std::round(r.x * mapping_.targetScale.x), x1 = std::round((r.x + r.width) * mapping_.targetScale.x);
  float y0 = std::round(mapping_.targetHeight - (r.y + r.height) * mapping_.targetScale.y);
  float y1 = std::round(mapping_.targetHeight - r.y * mapping_.targetScale.y);
  hole_ = Rect{x0, y0, x1 - x0, y1 - y0};
}

void UiMeshBuilder::AddRect(const TextureSource* texture, const Rect& local, const Rect& uv,
                            glm::vec4 color) {
  // Corners run from the top left through top right and bottom right to bottom left; the texture
  // coordinates below must keep the same order.
  glm::vec2 corners[4] = {{local.x, local.y + local.height},
                          {local.x + local.width, local.y + local.height},
                          {local.x + local.width, local.y},
                          {local.x, local.y}};
  glm::vec2 uvs[4] = {
      {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  glm::vec2 target[4];
  for (int i = 0; i < 4; ++i)
    if (!ToTarget(corners[i], target[i])) return;
  Emit(texture, target, uvs, color);
}

void UiMeshBuilder::AddPolygon(const TextureSource* texture, std::span<const glm::vec2> local,
                               const Rect& uvSpace, glm::vec4 color) {
  if (local.size() < 3) return;
  // Borrowed buffers: a filled image rebuilds its polygon every time its mesh changes.
  ScratchLease<std::vector<glm::vec2>> targetLease, uvLease;
  std::vector<glm::vec2>& target = *targetLease;
  std::vector<glm::vec2>& uvs = *uvLease;
  target.resize(local.size());
  uvs.resize(local.size());
  for (size_t i = 0; i < local.size(); ++i) {
    if (!ToTarget(local[i], target[i])) return;
    // A space without width or height would divide by zero, so its coordinate is fixed instead.
    float u = uvSpace.width != 0.0f ? (local[i].x - uvSpace.x) / uvSpace.width : 0.0f;
    float v = uvSpace.height != 0.0f ? (local[i].y - uvSpace.y) / uvSpace.height : 0.0f;
    // Corners on the rect's edge can land a rounding step outside it; the renderer refuses a texture
    // coordinate outside 0 … 1 (and with it the whole batch), so they are kept inside.
    uvs[i] = {std::clamp(u, 0.0f, 1.0f), std::clamp(1.0f - v, 0.0f, 1.0f)};
  }
  Emit(texture, target, uvs, color);
}

void UiMeshBuilder::AddGlyph(const TextureSource* page, glm::vec2 localTopLeft, glm::vec2 localSize,
                             const Rect& uv, glm::ivec2 pixelSize, glm::vec4 color) {
  // Three corners are projected and the fourth is completed as a parallelogram, which lets the
  // snapping below replace the two edges directly.
  glm::vec2 tl, tr, bl;
  if (!ToTarget(localTopLeft, tl) || !ToTarget(localTopLeft + glm::vec2(localSize.x, 0.0f), tr) ||
      !ToTarget(localTopLeft - glm::vec2(0.0f, localSize.y), bl))
    return;
  glm::vec2 right = tr - tl, down = bl - tl;
  bool upright = std::abs(right.y) < 1e-3f && std::abs(down.x) < 1e-3f && right.x > 0.0f && down.y > 0.0f;
  // Within half a pixel of the picture's own size counts as unscaled: a picture 12 pixels wide
  // that measures 11.8 is snapped, one that measures 13 keeps its scaling.
  if (upright && std::abs(right.x - float(pixelSize.x)) < 0.5f &&
      std::abs(down.y - float(pixelSize.y)) < 0.5f) {
    // Rounds the corner to a whole pixel and takes the exact picture size, so that texels line up
    // with pixels instead of being blended.
    tl = glm::floor(tl + 0.5f);
    right = {float(pixelSize.x), 0.0f};
    down = {0.0f, float(pixelSize.y)};
  }
  glm::vec2 target[4] = {tl, tl + right, tl + right + down, tl + down};
  glm::vec2 uvs[4] = {
      {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
  Emit(page, target, uvs, color);
}

void UiMeshBuilder::Emit(const TextureSource* texture, std::span<const glm::vec2> target,
                         std::span<const glm::vec2> uv, glm::vec4 color) {
  color.a *= alpha_;
  // Invisible shapes are skipped before any clipping or copying.
  if (color.a <= 0.0f) return;
  glm::u8vec4 bytes = ToBytes(color);
  auto add = [&](const std::vector<Corner>& polygon) {
    // Clipping can leave nothing, or just an edge where a shape touches the line.
    if (polygon.size() < 3) return;
    Vertex vertices[16];
    std::vector<Vertex> heap;
    Vertex* out = vertices;
    // Up to 16 corners fit on the stack; larger polygons use the heap. Either storage ends with
    // this call.
    if (polygon.size() > 16) {
      heap.resize(polygon.size());
      out = heap.data();
    }
    for (size_t i = 0; i < polygon.size(); ++i) out[i] = Vertex{polygon[i].position, bytes, polygon[i].uv};
    list_.AddPolygon(texture, std::span<const Vertex>(out, polygon.size()));
  };
  // Kept across calls, so that a steady frame allocates nothing for its quads.
  thread_local std::vector<Corner> polygon;
  polygon.resize(target.size());
  for (size_t i = 0; i < target.size(); ++i) polygon[i] = {target[i], uv[i]};
  if (!hole_) {
    add(polygon);
    return;
  }
  // The polygon less the hole: the parts left of, right of, below and above it.
  const Rect& h = *hole_;
  std::vector<Corner> piece, rest;
  const struct {
    int axis;
    float value;
    bool below;
  } sides[4] = {{0, h.x, true}, {0, h.x + h.width, false}, {1, h.y, true}, {1, h.y + h.height, false}};
  // Each pass emits what lies outside one side and carries the remainder on, so pieces never
  // overlap and translucent colours are not blended twice. For a shape from 0 to 30 and a hole
  // from 10 to 20 along x, the first pass emits 0 to 10 and the second 20 to 30. The middle strip
  // is then cut along y, and what is left after the fourth pass lies in the hole and is not drawn.
  for (const auto& side : sides) {
    Clip(polygon, side.axis, side.value, side.below, piece);
    add(piece);
    Clip(polygon, side.axis, side.value, !side.below, rest);
    polygon.swap(rest);
    // Nothing with an area remains, so the other sides have nothing to cut.
    if (polygon.size() < 3) return;
  }
}

}  // namespace engine
