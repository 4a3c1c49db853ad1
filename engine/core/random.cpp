/*
 * Draws integers, floats and points from one shared generator, so a seed fixes the whole sequence
 * across these calls.
 */
#include "engine/core/random.h"

#include <glm/geometric.hpp>

namespace engine {

std::mt19937& Random::Generator() {
  static std::mt19937 generator(0x6c1a2f3u);
  return generator;
}

void Random::InitState(uint32_t seed) {
  Generator().seed(seed);
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
  // The distribution needs min <= max; Range(0, 10) draws from 0 to 9.
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int32_t> dist(min, maxExclusive - 1);
  return dist(Generator());
}

float Random::Value() {
  // 24 bits of the generator give every float step of [0, 1] including both ends.
  constexpr uint32_t kSteps = 1u << 24;
  // The extra step makes 1.0 reachable: bits runs from 0 to 16777216.
  uint32_t bits = Generator()() % (kSteps + 1);
  return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
  while (true) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Rejecting points outside the circle keeps the spread even over its area.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  while (true) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
