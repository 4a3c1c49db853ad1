#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

// One thing under the pointer: a UI graphic or a world collider.
struct RaycastResult {
  Ref<GameObject> gameObject;
  // Distance from the camera (0 for overlay UI).
  float distance = 0.0f;
  glm::vec2 screenPosition{0.0f};
  glm::vec3 worldPosition{0.0f};
  glm::vec3 worldNormal{0.0f};
  // True for UI graphics, false for world colliders.
  bool isUi = false;
  // The hit's canvas sorting order (UI only).
  int sortingOrder = 0;

  bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
