#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The engine's shared random generator. Seedable so that tests can repeat a run.
class Random {
 public:
  static void InitState(uint32_t seed);
  // A whole number in [min, maxExclusive); min when the range is empty.
  static int32_t Range(int32_t min, int32_t maxExclusive);
  // A number in [min, max], both ends included.
  static float Range(float min, float max);
  // A number in [0, 1], both ends included.
  static float Value();
  static glm::vec2 InsideUnitCircle();
  static glm::vec3 InsideUnitSphere();
  // The generator itself, for code that needs a standard distribution.
  static std::mt19937& Generator();
};

}  // namespace engine
