#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace engine {

// How an outline highlight looks: its colour and its width in screen pixels. A profile with no width or
// no alpha shows nothing.
struct OutlineProfile {
  std::string name;
  glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
  float width = 4.0f;

  bool Visible() const { return width > 0.0f && color.a > 0.0f; }
  bool operator==(const OutlineProfile&) const = default;
};

}  // namespace engine
