#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace Tessmor::Glimmerfold::soak {

// Whether a memory figure of a long run (its resident memory, its heap in use), sampled once a level,
// stays flat: the median of the last quarter of the samples may exceed the median of the second quarter
// by at most `tolerance` of it plus `slackKb`. The first quarter is left out: caches, pools and the
// allocator warm up there. A leak-free run wanders by a few hundred KB around a level; a leak of a fixed
// size per level grows with the run and shows between the quarters, while a single late bump (one odd
// allocation peak) moves a median but little.
struct MemoryTrend {
  bool flat = true;
  int64_t secondQuarterKb = 0;
  int64_t lastQuarterKb = 0;
  std::string verdict;
};

inline int64_t MedianOf(std::vector<int64_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline MemoryTrend CheckMemoryTrend(const std::vector<int64_t>& samplesKb, double tolerance, int64_t slackKb) {
  MemoryTrend trend;
  const size_t n = samplesKb.size();
  if (n < 4) {
    trend.verdict = fmt::format("too few samples ({}) to judge", n);
    return trend;
  }
  auto quarter = [&](size_t index) {
    return std::vector<int64_t>(samplesKb.begin() + long(n * index / 4), samplesKb.begin() + long(n * (index + 1) / 4));
  };
  trend.secondQuarterKb = MedianOf(quarter(1));
  trend.lastQuarterKb = MedianOf(quarter(3));
  const double limit = double(trend.secondQuarterKb) * (1.0 + tolerance) + double(slackKb);
  trend.flat = double(trend.lastQuarterKb) <= limit;
  trend.verdict = fmt::format("last quarter median {} KB vs second quarter median {} KB (limit {:.0f} KB): {}",
                              trend.lastQuarterKb, trend.secondQuarterKb, limit, trend.flat ? "flat" : "GROWING");
  return trend;
}

}  // namespace Tessmor::Glimmerfold::soak
