#include "game/play/fighters/impulse_controller.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/world/camera_impulse_source.h"

namespace Tessmor::Glimmerfold {
namespace {

// A direction drawn uniformly from the unit sphere: a uniform point of the ball, pushed out to its
// surface (points too near the centre to give a direction are drawn again).
glm::vec3 RandomUnitVector() {
  for (;;) {
    glm::vec3 point = engine::Random::InsideUnitSphere();
    float length = glm::length(point);
    if (length > 1e-4f) return point / length;
  }
}

}  // namespace

void ImpulseController::GenerateImpulse() {
  engine::CameraImpulseSource* source = _source.Get();
  if (!source) return;
  if (randomDirection)
    source->GenerateImpulse(force * RandomUnitVector());
  else
    source->GenerateImpulse(force);
}

}  // namespace Tessmor::Glimmerfold
