/*
 * Checks curve values against numbers worked out by hand, covering times outside the keys, steps,
 * tangents, insertion order and a NaN time.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/world/animation_curve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EmptyCurveIsZeroAndHasLastKeyTimeZero) {
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(curve.LastKeyTime(), 0.0f);
  EXPECT_EQ(curve.Length(), 0);
}

TEST(AnimationCurve, EvaluatesAtFixedTimes) {
  // A pop: 0 → 1.2 (flat top) → 1, keys out of order on purpose.
  AnimationCurve pop({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.2f, 0.0f, 0.0f}});
  AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
  AnimationCurve single({{0.3f, 7.0f}});
  // The infinite slope out of the first key makes a step: still 1 at 0.99, and 5 from the second
  // key's time on.
  AnimationCurve step({{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 5.0f}});
  struct Case {
    const AnimationCurve* curve;
    float time;
    float expected;
  };
  // With flat tangents the middle of a segment is the mean of its ends: 0.6 between 0 and 1.2, and
  // 1.1 between 1.2 and 1.
  const Case cases[] = {
      {&pop, -1.0f, 0.0f},  {&pop, 0.0f, 0.0f},  {&pop, 0.25f, 0.6f},   {&pop, 0.5f, 1.2f},
      {&pop, 0.75f, 1.1f},  {&pop, 1.0f, 1.0f},  {&pop, 3.0f, 1.0f},    {&line, 0.5f, 1.0f},
      {&line, 1.5f, 3.0f},  {&line, 5.0f, 4.0f}, {&single, 0.0f, 7.0f}, {&single, 9.0f, 7.0f},
      {&step, 0.99f, 1.0f}, {&step, 1.0f, 5.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "t = " << c.time;
  EXPECT_FLOAT_EQ(pop.LastKeyTime(), 1.0f);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Equal slopes of 2 at both ends of a 0 → 2 rise over 1 s make a straight line.
  AnimationCurve curve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 2.0f, 2.0f, 2.0f}});
  EXPECT_NEAR(curve.Evaluate(0.3f), 0.6f, 1e-5f);
  // Flat tangents give an S: below the line early, above it late.
  AnimationCurve flat({{0.0f, 0.0f}, {1.0f, 2.0f}});
  // At a quarter of the way the end value weighs 0.15625, giving 0.3125 where a line gives 0.5. At
  // three quarters it weighs 0.84375, giving 1.6875 against 1.5.
  EXPECT_LT(flat.Evaluate(0.25f), 0.5f);
  EXPECT_GT(flat.Evaluate(0.75f), 1.5f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
  AnimationCurve curve;
  curve.AddKey(1.0f, 10.0f);
  curve.AddKey(0.0f, 0.0f);
  // This key arrives last but belongs in the middle, so appending it would fail the checks below.
  curve.AddKey(Keyframe{0.5f, 5.0f, 10.0f, 10.0f});
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[1].time, 0.5f);
  EXPECT_FLOAT_EQ(curve.LastKeyTime(), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, NanTimeGivesTheFirstValue) {
  // The first value is 3 rather than 0, so the result differs from that of an empty curve.
  AnimationCurve line = AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(std::nanf("")), 3.0f);
}

}  // namespace
