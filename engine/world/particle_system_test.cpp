/*
 * Checks how particles are born, age, are limited and are drawn, using the system's public calls.
 * The fixture places the system away from the origin and turns its emission off, so particles
 * appear only when a test emits them, writes them or raises the rate. Harness steps drive time,
 * and the drawing test reads pixels from a captured camera image.
 */
#include "engine/world/particle_system.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"

namespace engine {
namespace {

struct ParticleFixture : ::testing::Test {
  // As a member, the harness exists before SetUp creates the object and lasts until the test ends.
  testing::Harness harness;
  ParticleSystem* system = nullptr;

  void SetUp() override {
    system = GameObject::Create("Particles")->AddComponent<ParticleSystem>();
    // The default rate of 10 per second would add particles during harness steps and upset the
    // counts.
    system->SetEmissionRate(0.0f);
    system->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
  }
};

TEST_F(ParticleFixture, ACircleEmitsInsideItsRadiusAndOutwards) {
  system->SetShapeType(ParticleShapeType::Circle);
  system->SetShapeRadius(2.0f);
  system->SetStartSpeed(4.0f);
  system->Emit(200);
  // Larger than the burst, so the returned 200 is the live count and not the buffer's size.
  std::vector<Particle> particles(300);
  ASSERT_EQ(system->GetParticles(particles), 200);
  // Guards against particles bunched at the centre: half the radius covers just a quarter of the
  // circle's area.
  bool farFromCentre = false;
  for (int i = 0; i < 200; ++i) {
    glm::vec3 offset = particles[i].position - glm::vec3(2.0f, 3.0f, 0.0f);
    EXPECT_LE(glm::length(offset), 2.0001f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    farFromCentre = farFromCentre || glm::length(offset) > 1.0f;
    // Very near the centre the direction is unreliable or zero, so those particles are left out.
    if (glm::length(offset) > 1e-3f) {
      EXPECT_NEAR(glm::length(particles[i].velocity), 4.0f, 1e-4f);
      EXPECT_GT(glm::dot(particles[i].velocity, offset), 0.0f) << "moves outwards";
    }
  }
  EXPECT_TRUE(farFromCentre);
}

TEST_F(ParticleFixture, ParticlesMoveAgeAndDieAndEmissionKeepsItsRate) {
  system->SetStartLifetime(0.5f);
  system->SetStartSpeed(1.0f);
  system->Emit(1);
  std::vector<Particle> one(1);
  system->GetParticles(one);
  // Half of the 0.5 s lifetime passes, and at speed 1 the particle travels 0.25 units.
  harness.Step(0.25);
  std::vector<Particle> later(1);
  system->GetParticles(later);
  EXPECT_NEAR(glm::length(later[0].position - one[0].position), 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(later[0].remainingLifetime, 0.25f);
  // The remaining time reaches exactly 0, which already counts as dead.
  harness.Step(0.25);
  EXPECT_EQ(system->ParticleCount(), 0);
  // Ten per second over 0.35 s in steps of 0.05 s is three whole particles.
  system->SetEmissionRate(10.0f);
  // Long enough that no particle dies while the emitted ones are counted.
  system->SetStartLifetime(10.0f);
  // Each step adds 0.5, so the total ends at 3.5, well away from a whole number where rounding
  // could change the count.
  for (int i = 0; i < 7; ++i) harness.Step(0.05);
  EXPECT_EQ(system->ParticleCount(), 3);
  system->Stop();
  harness.StepFrames(10);
  EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleFixture, WrittenParticlesReplaceTheLiveOnesUpToTheLimit) {
  system->SetMaxParticles(2);
  system->Emit(5);
  EXPECT_EQ(system->ParticleCount(), 2);
  std::vector<Particle> written(3);
  // Distinct x values tell the particles apart, and z = 7 tells them from the emitted ones at z =
  // 0.
  for (int i = 0; i < 3; ++i) written[i].position = {float(i), 0.0f, 7.0f};
  system->SetParticles(written);
  std::vector<Particle> read(3);
  ASSERT_EQ(system->GetParticles(read), 2);
  // Index 1 is the last particle kept, compared in all its fields.
  EXPECT_EQ(read[1], written[1]);
}

TEST_F(ParticleFixture, TheRendererDrawsEachParticleAsATintedSquare) {
  Screen::SetSize(100, 100);
  GameObject* eye = GameObject::Create("Camera");
  eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = eye->AddComponent<Camera>();
  camera->SetOrthographic(true);
  // The size is half the view's height, so 10 units fill 100 pixels.
  camera->SetOrthographicSize(5.0f);
  camera->SetBackgroundColor({0, 0, 0, 1});
  Particle p;
  p.position = {0.0f, 0.0f, 0.0f};
  p.startSize = 2.0f;
  p.startColor = {1, 1, 0, 1};
  p.remainingLifetime = 5.0f;
  system->SetParticles(std::span<const Particle>(&p, 1));
  system->SetColor({1, 0, 1, 1});
  Screenshot shot = Screenshot::CaptureCamera(*camera);
  // A 2 × 2 square at the centre of a 10 × 10 view covers pixels 40 … 60; yellow times magenta is red.
  glm::u8vec4 inside = shot.Pixel(50, 50);
  EXPECT_EQ(inside, glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(shot.Pixel(35, 50), glm::u8vec4(0, 0, 0, 255));
  // This pixel is about 11 pixels from the centre, outside a disc of radius 10, so it shows that
  // the corners are filled.
  EXPECT_EQ(shot.Pixel(58, 42), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace engine
