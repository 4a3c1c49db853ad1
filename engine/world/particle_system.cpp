/*
 * Keeps a list of world-space particles that each update ages, moves, clears of the dead and then
 * tops up at the emission rate. Manual bursts and the rate both go through Emit, which stops at
 * the particle limit. As positions are in world space, moving the object affects later births but
 * not particles already out. Draw and CollectCorners build their squares with the same helper.
 */
#include "engine/world/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/world_draw_context.h"

namespace engine {
namespace {

// The four corners of a particle's square, clockwise from the top-left.
void SquareCorners(const Particle& p, glm::vec3 (&corners)[4]) {
  float h = p.startSize * 0.5f;
  corners[0] = p.position + glm::vec3(-h, h, 0.0f);
  corners[1] = p.position + glm::vec3(h, h, 0.0f);
  corners[2] = p.position + glm::vec3(h, -h, 0.0f);
  corners[3] = p.position + glm::vec3(-h, -h, 0.0f);
}

}  // namespace

void ParticleSystem::SetMaxParticles(int count) {
  maxParticles_ = std::max(0, count);
  // Emit appends at the end, so lowering the limit cuts the latest additions first.
  if (ParticleCount() > maxParticles_) particles_.resize(static_cast<size_t>(maxParticles_));
}

void ParticleSystem::Emit(int count) {
  const Transform& transform = GetTransform();
  for (int i = 0; i < count && ParticleCount() < maxParticles_; ++i) {
    glm::vec2 local{0.0f};
    glm::vec2 direction;
    if (shapeType_ == ParticleShapeType::Circle) {
      local = Random::InsideUnitCircle() * shapeRadius_;
      float length = glm::length(local);
      // A particle born at the very centre has no outward direction; it gets zero velocity rather
      // than a division by almost nothing.
      direction = length > 1e-5f ? local / length : glm::vec2(0.0f);
    } else {
      float angle = Random::Range(0.0f, 6.2831853f);
      direction = {std::cos(angle), std::sin(angle)};
    }
    Particle p;
    p.position = transform.TransformPoint(glm::vec3(local, 0.0f));
    p.velocity = transform.TransformDirection(glm::vec3(direction, 0.0f)) * startSpeed_;
    p.startLifetime = startLifetime_;
    p.remainingLifetime = startLifetime_;
    p.startSize = startSize_;
    p.startColor = startColor_;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  for (Particle& p : particles_) {
    p.remainingLifetime -= seconds;
    p.position += p.velocity * seconds;
  }
  // Removing the dead before emitting frees their places under the limit for this step. Particles
  // born below are not aged or moved until the next one.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  // Returning here leaves the carried fraction alone, so Play resumes with it.
  if (!playing_ || emissionRate_ <= 0.0f) return;
  emitCarry_ += emissionRate_ * seconds;
  // The fraction is carried over so that short frames still add up to the rate. At 10 per second
  // and 0.05 s steps, the first step reaches 0.5 and emits none, the second reaches 1.0 and emits
  // one. Whole particles refused by the limit are not owed later.
  int whole = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::OnUpdate() {
  Simulate(Time::DeltaTime());
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  size_t count = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), count, out.begin());
  return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  size_t count = std::min(particles.size(), static_cast<size_t>(maxParticles_));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(count));
}

void ParticleSystem::Draw(WorldDrawContext& context) const {
  const glm::vec4 tint = Color();
  for (const Particle& p : particles_) {
    glm::vec3 corners[4];
    SquareCorners(p, corners);
    // The tint is multiplied in before clamping, and 0.5 is added so that the byte cast rounds.
    glm::vec4 c = glm::clamp(p.startColor * tint, 0.0f, 1.0f) * 255.0f + 0.5f;
    Vertex vertices[4];
    float depth = 0.0f;
    bool visible = true;
    for (int i = 0; i < 4 && visible; ++i) {
      float d;
      visible = context.Project(corners[i], vertices[i].position, d);
      vertices[i].color = glm::u8vec4(c);
      depth += d * 0.25f;
    }
    if (!visible) continue;
    // One item per particle, so each carries its own depth rather than one for the whole system.
    context.list.BeginItem(SortingOrder(), depth);
    context.list.AddQuad(nullptr, vertices);
  }
}

void ParticleSystem::CollectCorners(std::vector<glm::vec3>& corners) const {
  for (const Particle& p : particles_) {
    glm::vec3 square[4];
    SquareCorners(p, square);
    corners.insert(corners.end(), std::begin(square), std::end(square));
  }
}

}  // namespace engine
