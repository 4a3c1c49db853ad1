#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A camera's matrices taken once, for projecting many points in a row.
struct CameraProjection {
  glm::mat4 worldToCamera{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec2 pixelSize{1.0f};
  bool orthographic = false;
  float nearClip = 0.3f;

  // The screen point (pixels from the bottom-left, distance in front as z) of a world point, projected
  // even when it lies behind the camera.
  glm::vec3 WorldToScreen(glm::vec3 world) const {
    glm::vec4 view = worldToCamera * glm::vec4(world, 1.0f);
    glm::vec4 clip = projection * view;
    float w = orthographic ? 1.0f : clip.w;
    if (w > -1e-7f && w < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;
    return {(clip.x / w + 1.0f) * 0.5f * pixelSize.x, (clip.y / w + 1.0f) * 0.5f * pixelSize.y, view.z};
  }
  // The same, but false for points closer than the near plane.
  bool ToScreen(glm::vec3 world, glm::vec3& screen) const {
    screen = WorldToScreen(world);
    return screen.z >= nearClip;
  }
};

}  // namespace engine
