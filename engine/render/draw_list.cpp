/*
 * Gathers triangles into shared vertex and index arrays, with commands marking index runs of one
 * texture and items marking runs of commands. Sorting moves only the items; Submit then walks them
 * and joins neighbouring runs of one texture into single draw calls. Add all triangles before
 * Sort(), because new ones go to whichever item is last in the array.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  items_.clear();
}

void DrawList::BeginItem(int order, float depth) {
  // A depth that is not a number sorts as 0, so the order stays total.
  if (std::isnan(depth)) depth = 0.0f;
  items_.push_back(Item{order, depth, uint32_t(items_.size()), uint32_t(commands_.size()), 0});
}

DrawList::Command& DrawList::CommandFor(const TextureSource* texture) {
  if (items_.empty()) BeginItem();
  Item& item = items_.back();
  // A new item starts its own command even when the texture is unchanged, since sorting may
  // separate it from the item before.
  if (item.commandCount == 0 || commands_.back().texture != texture) {
    commands_.push_back(Command{texture, uint32_t(indices_.size()), 0});
    ++item.commandCount;
  }
  return commands_.back();
}

void DrawList::AddPolygon(const TextureSource* texture, std::span<const Vertex> corners) {
  if (corners.size() < 3) return;
  // Must come before the indices are added, since a new command records the current index count as
  // its start.
  Command& command = CommandFor(texture);
  int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), corners.begin(), corners.end());
  // Five corners give (0,1,2), (0,2,3) and (0,3,4): 9 indices, the (5 - 2) * 3 counted below.
  for (int i = 1; i + 1 < int(corners.size()); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  command.indexCount += uint32_t((corners.size() - 2) * 3);
}

void DrawList::AddTriangles(const TextureSource* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  Command& command = CommandFor(texture);
  int base = int(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Leftover indices that make no whole triangle are dropped: 8 become 6.
  size_t count = indices.size() - indices.size() % 3;
  for (size_t i = 0; i < count; ++i) indices_.push_back(base + indices[i]);
  command.indexCount += uint32_t(count);
}

void DrawList::Sort() {
  // Sequence numbers are unique, so the order is total and an unstable sort (which needs no buffer)
  // gives the one result.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
  });
}

void DrawList::Submit(Renderer& renderer) {
  const TextureSource* current = nullptr;
  scratch_.clear();
  // Indices are absolute, so each call passes the whole vertex array and only the gathered indices
  // differ.
  auto flush = [&] {
    if (!scratch_.empty()) renderer.DrawTriangles(current, vertices_, scratch_);
    scratch_.clear();
  };
  for (const Item& item : items_) {
    for (uint32_t c = item.firstCommand; c < item.firstCommand + item.commandCount; ++c) {
      const Command& command = commands_[c];
      if (command.indexCount == 0) continue;
      if (command.texture != current) {
        flush();
        current = command.texture;
      }
      scratch_.insert(scratch_.end(), indices_.begin() + command.firstIndex,
                      indices_.begin() + command.firstIndex + command.indexCount);
    }
  }
  flush();
}

}  // namespace engine
