/*
 * Checks that logged lines keep their format, level and context, and that random numbers repeat
 * for a seed and stay within range.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <glm/geometric.hpp>
#include "engine/testing/harness.h"

namespace {

TEST(Log, FormatsLevelsAndContext) {
  engine::testing::Harness h;
  auto* go = engine::GameObject::Create("ctx");
  engine::Log::Info("Loaded {0} of {1}", 3, "levels");
  engine::Log::Warning(*go, "Cannot find pool for item");
  engine::Log::Exception(std::runtime_error("broken"));
  const auto& entries = h.Logs().Entries();
  // Exactly three, so creating the object must not log anything itself.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].message, "Loaded 3 of levels");
  EXPECT_EQ(entries[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(entries[1].contextId, go->GetInstanceID());
  EXPECT_EQ(entries[2].level, engine::LogLevel::Error);
  EXPECT_TRUE(h.Logs().Contains(engine::LogLevel::Error, "broken"));
}

TEST(Random, SeededRunsRepeatAndRangesIncludeTheirEnds) {
  engine::Random::InitState(99);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(engine::Random::Range(0, 10));
  engine::Random::InitState(99);
  // Reseeding must restart the sequence, so all twenty draws match the first run.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 10), first[i]);
  // An empty range gives its lower end, although the integer upper bound is otherwise excluded.
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  for (int i = 0; i < 100000; ++i) {
    // The float overload may return either end, so both checks allow equality.
    float v = engine::Random::Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
  }
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(glm::length(engine::Random::InsideUnitCircle()), 1.0f);
    EXPECT_LE(glm::length(engine::Random::InsideUnitSphere()), 1.0f);
  }
}

}  // namespace
