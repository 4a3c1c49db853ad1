/*
 * Throws pooled UI images out from a point, moves them frame by frame and hands them back when
 * they reach an attractor or outlive their lifetime. Live particles fill slots 0 to numParticles -
 * 1 without gaps: Spawn appends, OnUpdate walks the slots and RemoveParticle closes the hole it
 * makes. Particles of one request share its spawn data, so damping, size curve and attractor can
 * still change in flight, while lifetime, initial velocity and attraction speed are taken once at
 * spawning.
 */
#include "kit/ui/ui_particle_spawner.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "kit/services/pool_manager.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Brackenkit {
namespace {

// Exact float comparison, key by key. The four-iterator form of std::equal also makes curves of
// different length unequal instead of reading past the shorter one.
bool SameCurve(const engine::AnimationCurve& a, const engine::AnimationCurve& b) {
  return std::equal(a.Keys().begin(), a.Keys().end(), b.Keys().begin(), b.Keys().end(),
                    [](const engine::Keyframe& x, const engine::Keyframe& y) {
                      return x.time == y.time && x.value == y.value && x.inTangent == y.inTangent &&
                             x.outTangent == y.outTangent;
                    });
}

std::string Show(glm::vec2 v) {
  return fmt::format("({0}, {1})", v.x, v.y);
}
std::string Show(const engine::AnimationCurve& curve) {
  return fmt::format("AnimationCurve({0} keys)", curve.Length());
}
template <class T>
std::string Show(const engine::Ref<T>& ref) {
  if (!ref) return "null";
  return ref->GetGameObject().Name();
}

}  // namespace

bool UIParticleSpawner::AttractionSettings::operator==(const AttractionSettings& other) const {
  return attractionStrength == other.attractionStrength && attractor == other.attractor &&
         SameCurve(attractionTakeOverCurve, other.attractionTakeOverCurve) &&
         attractionSpeedMinMax == other.attractionSpeedMinMax;
}

std::string UIParticleSpawner::AttractionSettings::ToString() const {
  return fmt::format(
      "AttractionSettings {{ attractionStrength = {0}, attractor = {1}, attractionTakeOverCurve = {2}, "
      "attractionSpeedMinMax = {3} }}",
      attractionStrength, Show(attractor), Show(attractionTakeOverCurve), Show(attractionSpeedMinMax));
}

// The data pointers compare by address, so two particles whose separate spawn data hold the same
// values are unequal.
bool UIParticleSpawner::ParticleInfo::operator==(const ParticleInfo& other) const {
  return element == other.element && index == other.index && vel == other.vel && time == other.time &&
         lifetime == other.lifetime && lifetimeNormalized == other.lifetimeNormalized &&
         attractionSpeed == other.attractionSpeed && attractionStrength == other.attractionStrength &&
         data == other.data;
}

std::string UIParticleSpawner::ParticleInfo::ToString() const {
  return fmt::format(
      "ParticleInfo {{ element = {0}, index = {1}, vel = {2}, time = {3}, lifetime = {4}, "
      "lifetimeNormalized = {5}, attractionSpeed = {6}, attractionStrength = {7}, data = {8} }}",
      Show(element), index, Show(vel), time, lifetime, lifetimeNormalized, attractionSpeed,
      attractionStrength, data ? "SpawnData" : "null");
}

bool UIParticleSpawner::Settings::operator==(const Settings& other) const {
  return delayMinMax == other.delayMinMax && speedMinMax == other.speedMinMax && lifetime == other.lifetime &&
         SameCurve(sizeOverLifetime, other.sizeOverLifetime) && damping == other.damping &&
         useAttraction == other.useAttraction && attractionStrength == other.attractionStrength &&
         attractor == other.attractor && SameCurve(attractionTakeOverCurve, other.attractionTakeOverCurve) &&
         attractionSpeedMinMax == other.attractionSpeedMinMax;
}

std::string UIParticleSpawner::Settings::ToString() const {
  return fmt::format(
      "Settings {{ delayMinMax = {0}, speedMinMax = {1}, lifetime = {2}, sizeOverLifetime = {3}, damping = "
      "{4}, "
      "useAttraction = {5}, attractionStrength = {6}, attractor = {7}, attractionTakeOverCurve = {8}, "
      "attractionSpeedMinMax = {9} }}",
      Show(delayMinMax), Show(speedMinMax), lifetime, Show(sizeOverLifetime), damping, useAttraction,
      attractionStrength, Show(attractor), Show(attractionTakeOverCurve), Show(attractionSpeedMinMax));
}

void UIParticleSpawner::Spawn(const std::shared_ptr<SpawnData>& data) {
  if (!data || !data->prefab || data->count <= 0 || !poolManager) return;
  for (int n = 0; n < data->count && numParticles < kMaxParticles; ++n) {
    auto* element = poolManager->Get<engine::RectTransform>(data->prefab.Asset(), true, nullptr);
    // When the pool yields nothing the whole request ends here; the particles already spawned
    // stay.
    if (!element) return;
    element->SetParent(&GetTransform(), false);
    element->SetLocalPosition(glm::vec3(0.0f));
    // The type carries its namespace because the bare name means the member function called here.
    Tessmor::Brackenkit::CanvasHelper* helper = CanvasHelper();
    if (data->useCustomStartPosition && data->startPosition && helper)
      element->SetAnchoredPosition(helper->GetCanvasPos(data->startPosition->Position()));
    else
      element->SetLocalPosition(glm::vec3(0.0f));
    // OnUpdate scales the image by a curve, so a reused one may still carry the scale of its last
    // flight.
    element->SetLocalScale(glm::vec3(1.0f));
    element->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    element->GetGameObject().SetActive(true);

    ParticleInfo particle;
    particle.element = element;
    // RemoveParticle finds the slot through this number, so it must stay equal to the particle's
    // position in the array.
    particle.index = numParticles;
    glm::vec2 direction{engine::Random::Range(-1.0f, 1.0f), 0.0f};
    direction.y = engine::Random::Range(-1.0f, 1.0f);
    float length = glm::length(direction);
    // A unit direction makes the drawn speed the true one: (0.3, 0.4) becomes (0.6, 0.8). A draw
    // almost at zero gives no velocity instead of a division by zero.
    direction = length > 0.00001f ? direction / length : glm::vec2(0.0f);
    particle.vel = direction * engine::Random::Range(data->speedMinMax.x, data->speedMinMax.y);
    particle.lifetime = data->lifetime;
    particle.data = data;
    // Without settings the speed stays 0, so the strength would not grow even if settings were
    // added later.
    if (const AttractionSettings* attraction = data->attractionSettings.get())
      particle.attractionSpeed =
          engine::Random::Range(attraction->attractionSpeedMinMax.x, attraction->attractionSpeedMinMax.y);
    particles[static_cast<size_t>(numParticles)] = std::move(particle);
    ++numParticles;
  }
}

glm::vec2 UIParticleSpawner::CalculateAttraction(glm::vec3 currentPosition, glm::vec3 targetPosition,
                                                 glm::vec3 currentVelocity, float attractionStrength,
                                                 float damping) {
  glm::vec3 force = (targetPosition - currentPosition) * attractionStrength - currentVelocity * damping;
  return {force.x, force.y};
}

void UIParticleSpawner::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  int i = 0;
  while (i < numParticles) {
    ParticleInfo& p = particles[static_cast<size_t>(i)];
    // Valid only while the slot holds its data: RemoveParticle drops the shared pointer, which may
    // free the object, so nothing may read this after that call.
    const SpawnData& data = *p.data;
    engine::RectTransform* element = p.element.Get();
    p.vel *= 1.0f - data.damping * dt;
    bool arrived = false;
    const AttractionSettings* attraction = data.attractionSettings.get();
    engine::RectTransform* attractor = attraction ? attraction->attractor.Get() : nullptr;
    if (data.useAttraction && attractor && element) {
      p.attractionStrength = std::clamp(p.attractionStrength + dt * p.attractionSpeed, 0.0f, 1.0f);
      float t = std::clamp(attraction->attractionTakeOverCurve.Evaluate(p.attractionStrength), 0.0f, 1.0f);
      glm::vec2 c = element->AnchoredPosition();
      // t is a share of the distance still left. Velocity aside, with 100 units to go, t = 0.5
      // covers 50 in this frame and 25 in the next.
      element->SetAnchoredPosition(c + (attractor->AnchoredPosition() - c) * t);
      // Tested before the velocity is added below, so leftover speed cannot carry the particle off
      // the attractor first. The distance is squared, which changes nothing at a limit of 1.
      arrived = glm::length2(attractor->Position() - element->Position()) < 1.0f;
    }
    // An image destroyed under the particle ends it as well.
    if (arrived || p.time > p.lifetime || !element) {
      // The walk goes on with the next slot: the particle moved into this one waits for the next frame.
      RemoveParticle(p);
      ++i;
      continue;
    }
    p.time += dt;
    // Uses the share of life computed at the end of the previous frame, so the first frame reads
    // the curve at 0. Updating lifetimeNormalized above this line would skip that point.
    element->SetLocalScale(glm::vec3(1.0f) * data.sizeOverLifetime.Evaluate(p.lifetimeNormalized));
    element->SetAnchoredPosition(element->AnchoredPosition() + p.vel * dt);
    p.lifetimeNormalized = p.time / p.lifetime;
    ++i;
  }
}

void UIParticleSpawner::RemoveParticle(ParticleInfo& particle) {
  // A destroyed image or a missing pool leaves nothing to hand back, but the slot is still freed.
  if (engine::RectTransform* element = particle.element.Get(); element && poolManager)
    poolManager->Release(element->GetGameObject());
  // Copied first because the argument is a reference into the array, and the next line resets its
  // index to 0.
  const int slot = particle.index;
  particles[static_cast<size_t>(slot)] = ParticleInfo{};
  // The last slot leaves no hole. Otherwise, with 5 live particles and slot 1 removed, slot 4
  // moves to slot 1, takes index 1 and is blanked so that it keeps no image or data.
  if (slot < numParticles - 1) {
    particles[static_cast<size_t>(slot)] = std::move(particles[static_cast<size_t>(numParticles - 1)]);
    particles[static_cast<size_t>(numParticles - 1)] = ParticleInfo{};
    particles[static_cast<size_t>(slot)].index = slot;
  }
  --numParticles;
}

}  // namespace Tessmor::Brackenkit
