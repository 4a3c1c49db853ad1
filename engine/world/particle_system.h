#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/world/world_renderer.h"

namespace engine {

// One live particle, in world space.
struct Particle {
  glm::vec3 position{0.0f};
  // World units per second.
  glm::vec3 velocity{0.0f};
  float startLifetime = 1.0f;
  // Seconds left; the particle dies when this reaches 0.
  float remainingLifetime = 1.0f;
  // Edge length of its square, in world units.
  float startSize = 0.1f;
  glm::vec4 startColor{1.0f};

  bool operator==(const Particle&) const = default;
};

// Where new particles are born: at the object's position, or anywhere inside a circle around it in
// its local x-y plane.
enum class ParticleShapeType { Point, Circle };

// Emits, moves and ages small coloured squares, drawn through the camera like the other world
// renderers (each particle as a square in the world x-y plane, tinted by the renderer's colour). The
// live particles can be read and written back, so other components can steer them.
class ParticleSystem : public WorldRenderer {
 public:
  static constexpr int kDefaultMaxParticles = 1000;

  // Particles emitted per second while playing.
  float EmissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  // Live particles never exceed this; emission stops while it is reached.
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  glm::vec4 StartColor() const { return startColor_; }
  void SetStartColor(glm::vec4 color) { startColor_ = color; }

  ParticleShapeType ShapeType() const { return shapeType_; }
  void SetShapeType(ParticleShapeType type) { shapeType_ = type; }
  // The circle's radius in the object's local units.
  float ShapeRadius() const { return shapeRadius_; }
  void SetShapeRadius(float radius) { shapeRadius_ = radius; }

  bool IsPlaying() const { return playing_; }
  void Play() { playing_ = true; }
  // Stops emitting; live particles live out their time.
  void Stop() { playing_ = false; }

  // Emits `count` particles now (as far as MaxParticles allows). A point shape sends them in random
  // directions of the local x-y plane, a circle outwards from its centre.
  void Emit(int count);
  // Ages and moves every particle by `seconds`, removes the dead, then emits at the rate.
  void Simulate(float seconds);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to `out.size()` live particles into `out`; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles with `particles` (those beyond MaxParticles are dropped).
  void SetParticles(std::span<const Particle> particles);

  void Draw(WorldDrawContext& context) const override;
  void CollectCorners(std::vector<glm::vec3>& corners) const override;

 protected:
  void OnUpdate() override;

 private:
  float emissionRate_ = 10.0f;
  int maxParticles_ = kDefaultMaxParticles;
  float startLifetime_ = 1.0f;
  float startSpeed_ = 1.0f;
  float startSize_ = 0.1f;
  glm::vec4 startColor_{1.0f};
  ParticleShapeType shapeType_ = ParticleShapeType::Point;
  float shapeRadius_ = 1.0f;
  bool playing_ = true;
  float emitCarry_ = 0.0f;
  std::vector<Particle> particles_;
};

}  // namespace engine
