/*
 * Checks the depth change and the buffer limit by filling a real particle system, stepping one
 * frame and reading the particles back. Emission is switched off in both tests so that no extra
 * particles disturb the counts.
 */
#include "kit/ui/ui_particle_system.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"

namespace Tessmor::Brackenkit {
namespace {

TEST(UIParticleSystemTest, MovesEveryLiveParticleOntoItsOwnDepth) {
  engine::testing::Harness harness;
  auto* object = engine::GameObject::CreateUi("Sparks");
  object->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  auto* ui = object->AddComponent<UIParticleSystem>();
  engine::ParticleSystem* system = ui->ParticleSystem();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system, object->GetComponent<engine::ParticleSystem>());
  EXPECT_EQ(system->ShapeType(), engine::ParticleShapeType::Circle);
  EXPECT_TRUE(ui->HasBuffer());

  system->SetEmissionRate(0.0f);
  system->SetStartLifetime(10.0f);
  std::vector<engine::Particle> written(3);
  // The depths −20, −19 and −18 all differ from the object's 4, so a particle left untouched would
  // show; x differs per particle to prove that only z is replaced.
  for (int i = 0; i < 3; ++i) written[i].position = {float(i), 1.0f, -20.0f + float(i)};
  system->SetParticles(written);
  harness.Step();
  EXPECT_EQ(ui->NumParticles(), 3);
  std::vector<engine::Particle> read(3);
  system->GetParticles(read);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(read[i].position.z, 4.0f);
    EXPECT_FLOAT_EQ(read[i].position.x, float(i));
  }
  object->SetActive(false);
  EXPECT_FALSE(ui->HasBuffer());
}

TEST(UIParticleSystemTest, KeepsAtMostItsBufferOfParticles) {
  engine::testing::Harness harness;
  auto* ui = engine::GameObject::CreateUi("Sparks")->AddComponent<UIParticleSystem>();
  engine::ParticleSystem* system = ui->ParticleSystem();
  system->SetEmissionRate(0.0f);
  // Raised above 1500 so that the component's buffer, not the system's own limit, decides the
  // outcome: 1000 are copied and written back, and the other 500 are gone.
  system->SetMaxParticles(2000);
  system->SetStartLifetime(10.0f);
  system->Emit(1500);
  harness.Step();
  EXPECT_EQ(ui->NumParticles(), UIParticleSystem::kMaxParticles);
  EXPECT_EQ(system->ParticleCount(), UIParticleSystem::kMaxParticles);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
