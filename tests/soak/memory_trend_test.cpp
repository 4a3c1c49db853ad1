#include "tests/soak/memory_trend.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace Tessmor::Glimmerfold::soak {
namespace {

// Samples of a run of `n` visits: a warm-up jump at the start, then `growthKb` more each visit, with a
// wobble of ±300 KB.
std::vector<int64_t> Run(int n, int64_t growthKb) {
  std::vector<int64_t> samples;
  for (int i = 0; i < n; ++i) samples.push_back((i < 3 ? 9000 : 12000) + growthKb * i + (i % 3 - 1) * 300);
  return samples;
}

struct TrendCase {
  const char* name;
  std::vector<int64_t> samples;
  bool flat;
};

class MemoryTrendTable : public ::testing::TestWithParam<TrendCase> {};

TEST_P(MemoryTrendTable, JudgesTheRun) {
  const MemoryTrend trend = CheckMemoryTrend(GetParam().samples, 0.05, 1024);
  EXPECT_EQ(trend.flat, GetParam().flat) << trend.verdict;
}

std::vector<int64_t> WithLateBump() {
  std::vector<int64_t> samples = Run(101, 0);
  samples[90] += 20000;
  return samples;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MemoryTrendTable,
    ::testing::Values(TrendCase{"LeakFreeWithWarmUp", Run(101, 0), true},
                      // 40 KB a level is 2 MB between the quarters' middles: caught.
                      TrendCase{"SteadyLeak", Run(101, 40), false},
                      TrendCase{"ShortRunWithALeak", Run(11, 400), false},
                      TrendCase{"OneLateBump", WithLateBump(), true},
                      TrendCase{"Shrinking", Run(101, -20), true},
                      TrendCase{"TooFewSamples", {1000, 90000, 900000}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryTrend, TheMediansAreThoseOfTheSecondAndLastQuarters) {
  const MemoryTrend trend = CheckMemoryTrend({1, 2, 10, 20, 30, 40, 50, 60}, 0.0, 0);
  EXPECT_EQ(trend.secondQuarterKb, 15);
  EXPECT_EQ(trend.lastQuarterKb, 55);
  EXPECT_FALSE(trend.flat);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::soak
