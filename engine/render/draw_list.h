#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class TextureSource;

// The triangles of one frame (or one pass of it), gathered before they are drawn. Triangles come in
// items that sort as a whole, by order (lower first), then depth (farther first), then the order they
// were added; runs of the same texture are drawn with one call.
class DrawList {
 public:
  void Clear();
  // Starts a new item; triangles added before the next call belong to it.
  void BeginItem(int order = 0, float depth = 0.0f);
  // Adds a convex polygon (a fan from its first corner) with one texture, or none.
  void AddPolygon(const TextureSource* texture, std::span<const Vertex> corners);
  // Adds a quad whose corners go around its edge.
  void AddQuad(const TextureSource* texture, const Vertex (&corners)[4]) { AddPolygon(texture, corners); }
  // Adds vertices and the triangles that index them (relative to the first added vertex).
  void AddTriangles(const TextureSource* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices);

  // Puts the items in drawing order.
  void Sort();
  // Draws every item in its current order.
  void Submit(Renderer& renderer);

  size_t TriangleCount() const { return indices_.size() / 3; }
  bool Empty() const { return indices_.empty(); }

 private:
  struct Command {
    const TextureSource* texture;
    uint32_t firstIndex;
    uint32_t indexCount;
  };
  struct Item {
    int order;
    float depth;
    uint32_t sequence;
    uint32_t firstCommand;
    uint32_t commandCount;
  };
  Command& CommandFor(const TextureSource* texture);

  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Command> commands_;
  std::vector<Item> items_;
  std::vector<int> scratch_;
};

}  // namespace engine
