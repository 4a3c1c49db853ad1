/*
 * Pins down how CharacterStats compares, hashes and computes, and how QuadraticBezier samples its
 * curve. The stats tests share one helper that gives neighbouring fields different values, so an
 * operator that reads the wrong field yields a wrong number.
 */
#include "kit/util/character_stats.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "kit/util/quadratic_bezier.h"

namespace Tessmor::Brackenkit {
namespace {

CharacterStats Stats(float base) {
  // Order matters: the arithmetic test counts on maxHealth taking base, damage base + 1 and
  // attackSpeed base + 9.
  return {base, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8, base + 9};
}

TEST(CharacterStatsTest, EqualityIgnoresAttackSpeedAndTreatsNaNAsEqual) {
  CharacterStats a = Stats(1);
  CharacterStats b = a;
  b.attackSpeed = 100;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.luck = 0;
  EXPECT_FALSE(a == b);
  // NaN is unequal to itself under ==, so a plain comparison of health would fail below.
  a.health = b.health = std::numeric_limits<float>::quiet_NaN();
  b.luck = a.luck;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<CharacterStats>()(a), std::hash<CharacterStats>()(b));
}

TEST(CharacterStatsTest, ArithmeticIsFieldByField) {
  const CharacterStats sum = Stats(1) + Stats(2);
  EXPECT_EQ(sum.maxHealth, 3);
  EXPECT_EQ(sum.attackSpeed, 10 + 11);
  EXPECT_EQ((Stats(2) - Stats(1)).armor, 1);
  EXPECT_EQ((Stats(1) * Stats(1)).damage, 4);
  EXPECT_EQ((Stats(1) / Stats(1)).pierce, 1);
  EXPECT_EQ((Stats(1) * 2.0f).attackSpeed, 20);
}

TEST(QuadraticBezierTest, SamplesStayInsideTheirArray) {
  const glm::vec3 a{0, 0, 0}, b{2, 0, 0}, center{1, 2, 0};
  QuadraticBezier curve(4, a, b, center);
  ASSERT_EQ(curve.Points().size(), 5u);
  EXPECT_EQ(curve.Points().front(), a);
  EXPECT_EQ(curve.Points().back(), b);
  EXPECT_EQ(curve.Points()[2], QuadraticBezier::GetQuadraticBezierPoint(0.5f, a, center, b));
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 · 1 + 0.25 · 2 = 1 and y = 0.5 · 2 =
  // 1.
  EXPECT_EQ(curve.Points()[2], glm::vec3(1, 1, 0));
  EXPECT_EQ(curve.P0, glm::vec3(0.0f));
  EXPECT_TRUE(QuadraticBezier(0, a, b, center).Points().empty());
  EXPECT_TRUE(QuadraticBezier().Points().empty());
  EXPECT_EQ(QuadraticBezier().Resolution(), 20);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
