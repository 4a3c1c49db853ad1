#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/raycast_result.h"

namespace engine {

// Finds the UI graphics under a screen point that catch the pointer: raycast targets, not under a
// canvas group that lets raycasts through, not over a hole. Overlay canvases come first (highest
// sorting order first), then camera canvases, then world canvases (nearest first); within a canvas the
// graphic drawn last comes first.
class UiRaycaster {
 public:
  static void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine
