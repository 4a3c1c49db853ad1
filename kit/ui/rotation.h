#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace Tessmor::Brackenkit {

// Spins its object at a constant rate about its own local axes.
class Rotation : public engine::Component {
 public:
  // Degrees per second about x, y and z.
  glm::vec3 rotation{0.0f};

 protected:
  void OnActivated() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Transform> _transform;
};

}  // namespace Tessmor::Brackenkit
