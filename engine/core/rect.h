/*
 * Stores a rectangle as a corner plus a size and derives its other points from those on demand.
 */
#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: x and y are its minimum corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so rectangles that share an edge both contain a point on it.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
  std::string ToString() const;
};

}  // namespace engine
