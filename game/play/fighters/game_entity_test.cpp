/*
 * Checks the fighter's attack against the clock and its clip changes against the animator's state.
 * The fixture provides a hit sound that records its play times and a hit effect that switches
 * itself off, and MakeFighter builds a fighter with four short clips. The tests then advance game
 * time to just before or just after an expected event.
 */
#include "game/play/fighters/game_entity.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/world/animation_curve.h"
#include "game/play/fighters/timed_deactivation.h"
#include "game/testing/play_test_world.h"
#include "game/shell/game_settings.h"

namespace Tessmor::Glimmerfold {
namespace {

class GameEntityTest : public ::testing::Test, public testing::PlayTestWorld {
 protected:
  GameEntityTest() {
    hitSounds = SoundTemplate("GameEntityTest.Hit", true);
    content.settings->sounds.hit = SoundSettings::Sound("GameEntityTest.Hit");
    hitEffect = engine::TemplateAsset::Register("GameEntityTest.HitEffect", [](engine::GameObject* parent) {
      auto* object = engine::GameObject::Create("Hit", parent);
      // Shown at 0.4 s, the effect is off again by about 0.9 s, well before the timing test looks
      // for its absence at about 1.37 s.
      object->AddComponent<TimedDeactivation>()->lifetime = 0.5f;
      return object;
    });
  }

  GameEntity* MakeFighter(const std::string& name, glm::vec3 position) {
    auto* object = engine::GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    auto* model = engine::GameObject::Create("Model", object);
    // The animator sits on a child, so the death clip's rotation turns the model and not the
    // fighter's own transform, which the attack moves.
    auto* animator = model->AddComponent<engine::Animator>();
    animator->AddClip(engine::AnimationClip("Idle", 1.0f, true));
    // In an attack this clip runs from 0.2 s to 0.7 s and the target's hit clip from 0.4 s to 0.7
    // s, so both fighters idle again before the attack completes at 1.1 s.
    animator->AddClip(engine::AnimationClip("Attack", 0.5f));
    animator->AddClip(engine::AnimationClip("Hit", 0.3f));
    engine::AnimationClip death("Death", 0.6f);
    death.SetCurve(engine::PoseChannel::RotationZ, engine::AnimationCurve::Linear(0.0f, 0.0f, 0.6f, 90.0f));
    animator->AddClip(death);
    auto* entity = object->AddComponent<GameEntity>();
    entity->clipPlayer = animator;
    entity->idleAnim = {"Idle", 0.0f};
    entity->attackAnim = {"Attack", 0.0f};
    entity->hitAnim = {"Hit", 0.0f};
    entity->deathAnim = {"Death", 0.0f};
    entity->hitPrefab = hitEffect;
    // Re-activated so that it idles with its clips set, as a template-built fighter does.
    object->SetActive(false);
    object->SetActive(true);
    return entity;
  }

  static const std::string& State(GameEntity* entity) { return entity->clipPlayer->CurrentState(); }

  std::shared_ptr<std::vector<double>> hitSounds;
  const engine::TemplateAsset* hitEffect = nullptr;
};

TEST_F(GameEntityTest, TheAttackStopsThreeUnitsShortAndKeepsItsTimings) {
  GameEntity* attacker = MakeFighter("Player", {0, 0, 0});
  GameEntity* target = MakeFighter("Enemy", {10, 0, 0});
  const double start = engine::Time::Now();
  engine::Task<void> attack = attacker->ExecuteAttack(target);

  // The step takes 0.2 s, so by now the fighter stands at 10 - 3 = 7 and its attack clip has
  // begun.
  harness.RunFor(0.25);
  EXPECT_NEAR(attacker->GetTransform().Position().x, 7.0f, 1e-4f);
  EXPECT_EQ(State(target), "Idle");
  EXPECT_EQ(State(attacker), "Attack");

  // Counted from `start`, so that any overshoot of earlier runs does not add up: this stops at
  // about 0.37 s, and the next 0.05 s crosses the hit at 0.4 s.
  harness.RunFor(0.4 - (engine::Time::Now() - start) - 0.03);
  EXPECT_EQ(State(target), "Idle") << "the hit lands at 0.4 s";
  EXPECT_TRUE(hitSounds->empty());
  harness.RunFor(0.05);
  EXPECT_EQ(State(target), "Hit");
  ASSERT_EQ(hitSounds->size(), 1u);
  EXPECT_NEAR((*hitSounds)[0] - start, 0.4, 0.02);
  // The hit effect sits one unit above the target.
  auto* effect = engine::FindFirstObjectByType<TimedDeactivation>();
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->GetTransform().Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(effect->GetTransform().Position().y, 1.0f, 1e-4f);

  // The end is bracketed the same way, at about 1.07 s and 1.12 s; the second falls inside the 0.2
  // s walk home.
  harness.RunFor(1.1 - (engine::Time::Now() - start) - 0.03);
  EXPECT_FALSE(attack.IsDone()) << "completes at 1.1 s";
  harness.RunFor(0.05);
  EXPECT_TRUE(attack.IsDone());
  EXPECT_GT(glm::length(attacker->GetTransform().Position()), 0.5f) << "still on the way home";
  harness.RunFor(0.25);
  EXPECT_NEAR(glm::length(attacker->GetTransform().Position()), 0.0f, 1e-4f) << "home at 1.3 s";
  // Both clips went back to idle; the hit effect switched itself off.
  EXPECT_EQ(State(attacker), "Idle");
  EXPECT_EQ(State(target), "Idle");
  EXPECT_EQ(engine::FindFirstObjectByType<TimedDeactivation>(), nullptr);
}

TEST_F(GameEntityTest, ATargetOnTopOfTheAttackerIsMovedOnto) {
  GameEntity* attacker = MakeFighter("Player", {1, 2, 0});
  // The gap of 0.000005 is under the 0.00001 limit, so no stopping distance applies. Normalising
  // it would send the fighter to about x = -2 instead.
  GameEntity* target = MakeFighter("Enemy", {1.000005f, 2, 0});
  engine::Task<void> attack = attacker->ExecuteAttack(target);
  harness.RunFor(0.25);
  EXPECT_NEAR(attacker->GetTransform().Position().x, 1.000005f, 1e-5f);
  EXPECT_NEAR(attacker->GetTransform().Position().y, 2.0f, 1e-5f);
  harness.RunFor(1.2);
  EXPECT_TRUE(attack.IsDone());
}

TEST_F(GameEntityTest, AttackAndHitReturnToIdleAndDeathHolds) {
  GameEntity* fighter = MakeFighter("Player", {0, 0, 0});
  EXPECT_EQ(State(fighter), "Idle");
  fighter->PlayAttack();
  EXPECT_EQ(State(fighter), "Attack");
  harness.RunFor(0.55);
  EXPECT_EQ(State(fighter), "Idle");
  fighter->PlayHit();
  harness.RunFor(0.35);
  EXPECT_EQ(State(fighter), "Idle");
  fighter->PlayDeath();
  // Long past the 0.6 s death clip, whose curve ends at 90 degrees: the state and the pose must
  // both stay.
  harness.RunFor(2.0);
  EXPECT_EQ(State(fighter), "Death");
  EXPECT_NEAR(fighter->clipPlayer->GetTransform().LocalEulerAngles().z, 90.0f, 0.5f);
}

TEST_F(GameEntityTest, WithoutAHitSoundTheAttackStillLands) {
  // With a default-made sound in the settings the attack must still finish at 1.1 s, play nothing
  // and log no error.
  content.settings->sounds.hit = SoundSettings::Sound();
  GameEntity* attacker = MakeFighter("Player", {0, 0, 0});
  GameEntity* target = MakeFighter("Enemy", {5, 0, 0});
  engine::Task<void> attack = attacker->ExecuteAttack(target);
  harness.RunFor(1.2);
  EXPECT_TRUE(attack.IsDone());
  EXPECT_TRUE(hitSounds->empty());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
