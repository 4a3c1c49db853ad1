/*
 * Exercises the general utilities and the wait for routines. Random helpers are tested by seeding
 * the shared generator, drawing many times and comparing counts with a tolerance; pure functions
 * are compared with worked values. Tests that create objects or step frames first set up an engine
 * harness. Several cases fix edge behaviour that callers may lean on, such as empty input, ties,
 * values past a limit and repeated names.
 */
#include "kit/util/utils.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/world/raycast_hit.h"
#include "kit/util/timing_utils.h"

namespace Tessmor::Brackenkit {
namespace {

TEST(UtilsTest, RoundToHalvesToEven) {
  struct Case {
    float value;
    int digits;
    float expected;
  };
  // Covers halves on both sides of zero, since -2.5 and -3.5 must also go to the even neighbour.
  // In float, 1.2345 · 1000 lands on exactly 1234.5, so it counts as a half and goes down to 1234.
  // The rows with -2 digits round to hundreds.
  const Case cases[] = {
      {2.5f, 0, 2.0f},      {3.5f, 0, 4.0f},      {-2.5f, 0, -2.0f}, {-3.5f, 0, -4.0f},    {0.125f, 2, 0.12f},
      {0.375f, 2, 0.38f},   {2.4f, 0, 2.0f},      {2.6f, 0, 3.0f},   {1.2345f, 3, 1.234f}, {17.0f, 0, 17.0f},
      {150.0f, -2, 200.0f}, {250.0f, -2, 200.0f}, {0.0f, 1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("RoundTo({}, {})", c.value, c.digits));
    EXPECT_FLOAT_EQ(Utils::RoundTo(c.value, c.digits), c.expected);
  }
}

TEST(UtilsTest, ShuffleIsAUniformPermutation) {
  // A fixed seed makes the counts repeat from run to run, so the tolerances below cannot fail by
  // chance now and then.
  engine::Random::InitState(7);
  std::map<std::string, int> seen;
  const int rounds = 60000;
  for (int i = 0; i < rounds; ++i) {
    std::vector<char> items = {'a', 'b', 'c'};
    // Compares addresses: the call must return the very vector it was given, not a copy.
    EXPECT_EQ(&Utils::Shuffle(items), &items);
    seen[std::string(items.begin(), items.end())]++;
  }
  ASSERT_EQ(seen.size(), 6u);  // a few swaps of random pairs cannot reach every order evenly
  for (const auto& [order, count] : seen) {
    SCOPED_TRACE(order);
    // Each of the 3! = 6 orders is expected 10000 times and may be off by 5 percent, or 500.
    EXPECT_NEAR(count, rounds / 6, rounds / 6 * 0.05);
  }
  std::vector<int> one = {1};
  std::vector<int> none;
  EXPECT_EQ(Utils::Shuffle(one), std::vector<int>{1});
  EXPECT_TRUE(Utils::Shuffle(none).empty());
  std::array<int, 2> pair = {1, 2};
  int swapped = 0;
  for (int i = 0; i < 10000; ++i) {
    // Restored in each round, so that a 2 in front means this one shuffle swapped the pair.
    pair = {1, 2};
    if (Utils::Shuffle(pair)[0] == 2) ++swapped;
  }
  EXPECT_NEAR(swapped, 5000, 250);
}

TEST(UtilsTest, RandomPicksAndLookups) {
  engine::Random::InitState(3);
  std::vector<const char*> empty;
  // With no elements the result is the value-initialised element type, which for a pointer is
  // null.
  EXPECT_EQ(Utils::GetRandom(empty), nullptr);
  std::array<int, 3> items = {4, 5, 6};
  std::map<int, int> counts;
  for (int i = 0; i < 3000; ++i) counts[Utils::GetRandom(items)]++;
  // Three distinct keys show that the first and the last position can both be drawn.
  EXPECT_EQ(counts.size(), 3u);

  const char* a = "a";
  const char* b = "b";
  std::vector<const char*> names = {nullptr, a, b, a};
  EXPECT_EQ(Utils::FindIndex(names, a), 1);
  EXPECT_EQ(Utils::FindIndex(names, static_cast<const char*>(nullptr)), -1);  // empty elements never match
  EXPECT_EQ(Utils::FindIndex(empty, a), -1);
  // A callable that accepts an element selects the predicate overload. That one does not skip
  // empty elements, so the lambda is also handed the null at index 0.
  EXPECT_EQ(Utils::FindIndex(names, [&](const char* n) { return n == b; }), 2);
  EXPECT_EQ(Utils::FindIndex(items, [](int v) { return v > 9; }), -1);
}

TEST(UtilsTest, ChanceEnds) {
  engine::Random::InitState(1);
  int hundred = 0;
  for (int i = 0; i < 20000; ++i) {
    // The argument type picks the overload: whole numbers draw from 0 to 100, floats from 0 to 1.
    // The smallest draw, 0, is not below 0, and the largest, 100, is below 101, so these results
    // hold for every draw.
    EXPECT_FALSE(Utils::GetChance(0));
    EXPECT_TRUE(Utils::GetChance(101));
    EXPECT_FALSE(Utils::GetChance(0.0f));
    if (Utils::GetChance(100)) ++hundred;
  }
  EXPECT_LT(hundred, 20000);  // 0 … 100 has 101 values: 100 fails about once in 101
  // About 20000 / 101 ≈ 198 failures are expected; the bound leaves room for just under 300.
  EXPECT_GT(hundred, 19700);
}

enum class Flags : uint8_t { None = 0, A = 1, B = 2, C = 4 };
// Scoped enums have no built-in |, so the tests need this to combine flags.
Flags operator|(Flags x, Flags y) {
  return static_cast<Flags>(static_cast<uint8_t>(x) | static_cast<uint8_t>(y));
}

TEST(UtilsTest, MaskTests) {
  EXPECT_TRUE(Utils::HasFlagXX(Flags::A | Flags::B, Flags::B));
  // One shared bit is not enough: 1 & 5 = 1, which differs from 5.
  EXPECT_FALSE(Utils::HasFlagXX(Flags::A, Flags::A | Flags::C));
  EXPECT_TRUE(Utils::HasFlagXX(Flags::None, Flags::None));
  EXPECT_TRUE(Utils::IsInMask(Flags::A | Flags::C, Flags::C));
  EXPECT_FALSE(Utils::IsInMask(Flags::A, Flags::B));
  EXPECT_TRUE(Utils::LayerInMask(5, 1 << 5));
  EXPECT_FALSE(Utils::LayerInMask(4, 1 << 5));
  EXPECT_TRUE(Utils::LayerInMask(37, 1 << 5));  // layer mod 32
  // Bit 31 is the sign bit of the mask, so this passes a negative number and checks that the top
  // layer still works.
  EXPECT_TRUE(Utils::LayerInMask(31, static_cast<int32_t>(0x80000000u)));
}

TEST(UtilsTest, CurvesAndFacing) {
  const glm::vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{2, 1, 0}, p3{3, 1, 0};
  EXPECT_EQ(Utils::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
  EXPECT_EQ(Utils::CatmullRom(p0, p1, p2, p3, 1.0f), p2);
  const glm::vec3 start{0, 0, 0}, end{4, 0, 0};
  EXPECT_EQ(Utils::CalculateParabola(start, end, 2.0f, 0.5f), glm::vec3(2, 2, 0));
  // The straight part stops at `end`, while the arc goes on: 2 · 4 · 1.5 · (1 - 1.5) = -6.
  EXPECT_EQ(Utils::CalculateParabola(start, end, 2.0f, 1.5f), end + glm::vec3(0, 2.0f * -3.0f, 0));

  engine::testing::Harness harness;
  auto& t = engine::GameObject::Create("Arrow")->GetTransform();
  // The angle is 180 - 90 = 90 degrees, which turns the up axis from (0, 1) to (-1, 0).
  Utils::LookAt2D(t, {-1.0f, 0.0f, 0.0f});
  EXPECT_NEAR(t.Up().x, -1.0f, 1e-5f);
  EXPECT_NEAR(t.Up().y, 0.0f, 1e-5f);
}

TEST(UtilsTest, ClosestHit) {
  auto hit = [](float distance) {
    engine::RaycastHit h;
    h.distance = distance;
    return h;
  };
  // Indices 1 and 2 tie, and the nearest hit of all stands last, so the result shows how many
  // entries were looked at.
  const std::vector<engine::RaycastHit> hits = {hit(3.0f), hit(1.0f), hit(1.0f), hit(0.5f)};
  EXPECT_EQ(Utils::GetClosestHitIndex(0, hits), -1);
  EXPECT_EQ(Utils::GetClosestHitIndex(3, hits), 1);  // the earliest of equals
  EXPECT_EQ(Utils::GetClosestHitIndex(4, hits), 3);
  EXPECT_EQ(Utils::GetClosestHitIndex(9, hits), 3);  // never past the end
  // Starts with a distance other than 0, so the check after the failed call proves that the old
  // hit was cleared.
  engine::RaycastHit closest = hit(9.0f);
  EXPECT_FALSE(Utils::GetClosestHit(0, hits, closest));
  EXPECT_EQ(closest.distance, 0.0f);
  EXPECT_TRUE(Utils::GetClosestHit(2, hits, closest));
  EXPECT_EQ(closest.distance, 1.0f);
}

class Tag : public engine::Component {};

TEST(UtilsTest, HierarchyHelpers) {
  engine::testing::Harness harness;
  auto* root = engine::GameObject::Create("Root");
  auto* first = engine::GameObject::Create("First", root);
  auto* grandchild = engine::GameObject::Create("Target", first);
  engine::GameObject::Create("Target", root);  // a later sibling with the same name
  // The search goes through First completely before it reaches the sibling, so the deeper match
  // wins.
  EXPECT_EQ(Utils::FindChildDeep(root->GetTransform(), "Target"), &grandchild->GetTransform());
  EXPECT_EQ(Utils::FindChildDeep(root->GetTransform(), "Root"), nullptr);
  EXPECT_EQ(Utils::FindChildDeep(root->GetTransform(), "target"), nullptr);

  auto* moved = engine::GameObject::Create("Moved");
  auto& mt = moved->GetTransform();
  // Position, scale and rotation all start away from their defaults; otherwise a reset that did
  // nothing would pass.
  mt.SetPosition({5, 5, 5});
  mt.SetLocalScale({2, 2, 2});
  mt.SetEulerAngles({0, 0, 45});
  root->GetTransform().SetPosition({1, 0, 0});
  Utils::SetParentReset(mt, &first->GetTransform());
  EXPECT_EQ(mt.Parent(), &first->GetTransform());
  EXPECT_EQ(mt.LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(mt.LocalScale(), glm::vec3(1.0f));
  // With a local position of zero it sits where its parent is, and that parent gets its offset
  // from the root at x = 1.
  EXPECT_EQ(mt.Position(), glm::vec3(1, 0, 0));
  Utils::SetParentReset(mt, nullptr);
  EXPECT_EQ(mt.Parent(), nullptr);

  Tag* tag = Utils::RequireComponent<Tag>(*moved);
  ASSERT_NE(tag, nullptr);
  // The component overload looks on the owning object, finds the existing Tag and must not add a
  // second one.
  EXPECT_EQ(Utils::RequireComponent<Tag>(*tag), tag);
  mt.SetLocalScale({3, 3, 3});
  EXPECT_EQ(&Utils::ResetScale(*tag), tag);
  EXPECT_EQ(mt.LocalScale(), glm::vec3(1.0f));
}

TEST(TimingUtilsTest, WaitUntilDoneEndsWhenNoRoutineRuns) {
  engine::testing::Harness harness;
  auto* owner = engine::GameObject::Create("Owner");
  auto waitFrames = [](int frames) -> engine::Task<void> {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  };
  std::vector<engine::Task<void>> routines = {engine::StartRoutine(*owner, [&] { return waitFrames(1); }),
                                              engine::StartRoutine(*owner, [&] { return waitFrames(3); })};
  auto waiter = [](std::vector<engine::Task<void>> handles) -> engine::Task<void> {
    co_await TimingUtils::WaitUntilDone(std::move(handles));
  };
  // Passes a copy of the list. The waiter begins running at the call itself, which is why the
  // empty case below can be done without stepping a frame.
  auto all = waiter(routines);
  // By now the one-frame routine has ended but the three-frame one has not, so the wait must hold
  // until the last of them ends.
  harness.StepFrames(2);
  EXPECT_FALSE(all.IsDone());
  harness.StepFrames(2);
  EXPECT_TRUE(all.IsDone());
  EXPECT_TRUE(waiter({}).IsDone());  // nothing to wait for: ends at the first check
}

}  // namespace
}  // namespace Tessmor::Brackenkit
