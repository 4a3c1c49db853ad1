#pragma once

#include "engine/core/component.h"

namespace Tessmor::Brackenkit {

// Carries a radius and a force for a 2D pull; nothing reads them yet.
class Attractor2D : public engine::Component {
 public:
  float radius = 0.0f;
  float force = 0.0f;
};

}  // namespace Tessmor::Brackenkit
