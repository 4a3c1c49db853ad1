#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/world/camera_projection.h"

namespace engine {

class DrawList;

// What a world renderer needs to add its triangles for one camera: the list, the camera's projection
// and the scale from the camera's pixels to the target's.
struct WorldDrawContext {
  DrawList& list;
  CameraProjection camera;
  glm::vec2 targetScale{1.0f};
  float targetHeight = 0.0f;
  // Where the camera sits as it draws (for facing tests).
  glm::vec3 viewPosition{0.0f};
  glm::vec3 viewForward{0.0f, 0.0f, 1.0f};

  // A world point on the target (pixels, y down) with its depth; false when it is behind the near plane.
  bool Project(glm::vec3 world, glm::vec2& target, float& depth) const {
    glm::vec3 screen;
    if (!camera.ToScreen(world, screen)) return false;
    target = {screen.x * targetScale.x, targetHeight - screen.y * targetScale.y};
    depth = screen.z;
    return true;
  }
};

}  // namespace engine
