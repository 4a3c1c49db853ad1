/*
 * Checks tween arithmetic as plain function calls, with no application or clock involved: ease
 * curves, punch offsets and punch swing counts. Tables of inputs and expected numbers feed the
 * parameterized tests, and a printer for each table's case type makes a failing row readable.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase. The ease prints as its enumerator number.
void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, GivesTheCurveValue) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

// The bounce samples at 0.25, 0.5 and 0.75 fall in the first, second and third arc. For InOutCubic
// at 0.75, u is 0.5, so the result is 1 - 0.125 × 0.5 = 0.9375.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.0f, 0.0f}, EaseCase{Ease::Linear, 0.3f, 0.3f},
                      EaseCase{Ease::Linear, 1.0f, 1.0f}, EaseCase{Ease::InCubic, 0.25f, 0.015625f},
                      EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::InCubic, 0.75f, 0.421875f},
                      EaseCase{Ease::InCubic, 1.0f, 1.0f}, EaseCase{Ease::OutCubic, 0.25f, 0.578125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::OutCubic, 0.75f, 0.984375f},
                      EaseCase{Ease::OutCubic, 1.0f, 1.0f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.5f, 0.5f}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
                      EaseCase{Ease::InOutCubic, 1.0f, 1.0f}, EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 0.75f, 0.9375f},
                      EaseCase{Ease::OutQuad, 1.0f, 1.0f}, EaseCase{Ease::OutBounce, 0.0f, 0.0f},
                      EaseCase{Ease::OutBounce, 0.25f, 0.47265625f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::OutBounce, 0.75f, 0.97265625f}, EaseCase{Ease::OutBounce, 1.0f, 1.0f},
                      // Progress outside 0 … 1 is clamped.
                      EaseCase{Ease::OutCubic, -0.5f, 0.0f}, EaseCase{Ease::InCubic, 1.5f, 1.0f}));

// Default shares its value with OutQuad, which is why the switch in EaseValue needs no case for
// it; a separate one would be a duplicate and not compile.
TEST(Ease, DefaultIsOutQuad) {
  EXPECT_EQ(Ease::Default, Ease::OutQuad);
}

struct PunchCase {
  float t;
  int swings;
  float elasticity;
  float expected;
};

void PrintTo(const PunchCase& c, std::ostream* os) {
  *os << c.swings << " swings, elasticity " << c.elasticity << " at " << c.t;
}

class PunchTable : public ::testing::TestWithParam<PunchCase> {};

// Between turning points the offset is halfway at half time: at 0.375 it lies between +1 and
// -0.75, so 0.125. Elasticity scales only the backward swing, so at 0 that row becomes 0.5.
TEST_P(PunchTable, SwingsAroundTheStartAndEndsOnIt) {
  const PunchCase& c = GetParam();
  EXPECT_NEAR(engine::Tweens::PunchOffset(c.t, c.swings, c.elasticity), c.expected, 1e-5f);
}

// Four swings: out to +1, back to -0.75 × elasticity, out to +0.5, home to 0.
INSTANTIATE_TEST_SUITE_P(
    Punches, PunchTable,
    ::testing::Values(
        PunchCase{0.0f, 4, 1.0f, 0.0f}, PunchCase{0.125f, 4, 1.0f, 0.5f}, PunchCase{0.25f, 4, 1.0f, 1.0f},
        PunchCase{0.375f, 4, 1.0f, 0.125f}, PunchCase{0.5f, 4, 1.0f, -0.75f}, PunchCase{0.75f, 4, 1.0f, 0.5f},
        PunchCase{0.875f, 4, 1.0f, 0.25f}, PunchCase{1.0f, 4, 1.0f, 0.0f}, PunchCase{0.5f, 4, 0.5f, -0.375f},
        PunchCase{0.5f, 4, 0.0f, 0.0f}, PunchCase{0.375f, 4, 0.0f, 0.5f},
        // Two swings: out to the full punch at the middle, home at the end.
        PunchCase{0.5f, 2, 1.0f, 1.0f}, PunchCase{0.75f, 2, 1.0f, 0.5f}, PunchCase{1.0f, 2, 1.0f, 0.0f}));

// The count follows duration × vibrato, as in 0.4 × 10 = 4, but 0.15 × 10 = 1.5 and 0.5 × 0 = 0
// are both raised to 2.
TEST(Punch, SwingsFollowVibratoAndDurationWithAtLeastTwo) {
  struct Case {
    float duration;
    int vibrato;
    int swings;
  };
  const Case cases[] = {{0.2f, 10, 2},  {0.15f, 10, 2}, {0.4f, 10, 4},
                        {1.0f, 10, 10}, {0.5f, 0, 2},   {0.3f, 10, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(engine::Tweens::PunchSwings(c.duration, c.vibrato), c.swings)
        << c.duration << " s, " << c.vibrato;
}

}  // namespace
