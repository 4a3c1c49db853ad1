#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "kit/collections/absent.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace Tessmor::Brackenkit {

// The kit's general utilities: random picks and shuffles, rounding, reparenting, child search, chance
// rolls, 2D facing, curves, bit-mask tests, component lookup, raycast-hit selection and layout rebuilds.
// Draws come from the engine's shared random generator. Main thread only.
class Utils {
 public:
  Utils() = delete;

  // An element at a uniformly drawn position; the empty value of the element type when there is none.
  template <std::ranges::random_access_range R>
  static std::ranges::range_value_t<R> GetRandom(const R& items) {
    const auto count = std::ranges::size(items);
    if (count == 0) return {};
    const auto index = engine::Random::Range(0, static_cast<int32_t>(count));
    return *(std::ranges::begin(items) + index);
  }

  // Shuffles in place into a uniformly random order (Fisher–Yates) and returns the same items.
  template <std::ranges::random_access_range R>
  static R& Shuffle(R& items) {
    const auto count = static_cast<int32_t>(std::ranges::size(items));
    auto first = std::ranges::begin(items);
    for (int32_t i = count - 1; i > 0; --i) {
      const int32_t j = engine::Random::Range(0, i + 1);
      std::ranges::iter_swap(first + i, first + j);
    }
    return items;
  }

  // Index of the first element that is not empty and equals `obj`; -1 when none does.
  template <std::ranges::random_access_range R, class U>
  requires(!std::predicate<const U&, const std::ranges::range_value_t<R>&>) static int32_t
      FindIndex(const R& items, const U& obj) {
    int32_t index = 0;
    for (const auto& item : items) {
      if (!IsAbsent(item) && item == obj) return index;
      ++index;
    }
    return -1;
  }
  // Index of the first element for which `match` answers true; -1 when none does.
  template <std::ranges::random_access_range R, class F>
  requires std::predicate < const F&, const std::ranges::range_value_t<R>
  & > static int32_t FindIndex(const R& items, const F& match) {
    int32_t index = 0;
    for (const auto& item : items) {
      if (match(item)) return index;
      ++index;
    }
    return -1;
  }

  // Whether every bit of `flag` is set in `mask`, on the values widened to 64 bits (a flag of 0 always is).
  template <class E>
  requires std::is_enum_v<E>
  static bool HasFlagXX(E mask, E flag) {
    const auto f = static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(flag));
    return (static_cast<uint64_t>(static_cast<std::underlying_type_t<E>>(mask)) & f) == f;
  }
  // The same test on values widened to 32 bits.
  template <class E>
  requires std::is_enum_v<E>
  static bool IsInMask(E en, E flag) {
    const auto f = static_cast<uint32_t>(static_cast<std::underlying_type_t<E>>(flag));
    return (static_cast<uint32_t>(static_cast<std::underlying_type_t<E>>(en)) & f) == f;
  }
  // Whether bit (layer mod 32) of the layer mask is set.
  static bool LayerInMask(int32_t layer, int32_t layerMask) {
    return (static_cast<uint32_t>(layerMask) & (1u << (static_cast<uint32_t>(layer) & 31u))) != 0;
  }

  // `value` rounded to `digits` decimals, halves to the even neighbour (RoundTo(0.125, 2) = 0.12).
  static float RoundTo(float value, int32_t digits);

  // A draw from 0 … 1 (both included) is below `chance`.
  static bool GetChance(float chance) { return engine::Random::Value() < chance; }
  // A whole number from 0 … 100 (101 values) is below `chance`: 100 fails once in 101.
  static bool GetChance(int32_t chance) { return engine::Random::Range(0, 101) < chance; }

  // Puts `t` under `parent` (none: a root), then resets its local position, rotation and scale.
  static void SetParentReset(engine::Transform& t, engine::Transform* parent);
  // Sets the component's local scale to one and returns it.
  template <class C>
  static C& ResetScale(C& component) {
    ResetScaleOf(component.GetTransform());
    return component;
  }

  // The object's T, added when it has none.
  template <class T>
  static T* RequireComponent(engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return found;
    return object.AddComponent<T>();
  }
  template <class T>
  static T* RequireComponent(engine::Component& component) {
    return RequireComponent<T>(component.GetGameObject());
  }

  // Depth first in child order: each child is compared by exact name before its own children are
  // searched; `transform` itself is not compared.
  static engine::Transform* FindChildDeep(const engine::Transform& transform, const std::string& name);

  // Turns the object about z so that its up axis points along the direction `target` (x, y).
  static void LookAt2D(engine::Transform& transform, glm::vec3 target);

  // The uniform Catmull-Rom point between p1 and p2.
  static glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
  // From `start` to `end` (t clamped) plus an arc of `height` along the world up (t unclamped).
  static glm::vec3 CalculateParabola(glm::vec3 start, glm::vec3 end, float height, float t);

  // Among the first `numHits` raycast hits (anything with a `distance`), the index of the nearest, the
  // earliest on a tie; -1 for none. Positions past the end of `hits` are never read.
  template <std::ranges::random_access_range Hits>
  static int32_t GetClosestHitIndex(int32_t numHits, const Hits& hits) {
    const auto count = static_cast<int32_t>(std::ranges::size(hits));
    int32_t closest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < numHits && i < count; ++i) {
      const float distance = static_cast<float>((*(std::ranges::begin(hits) + i)).distance);
      if (closest < 0 || distance < best) {
        closest = i;
        best = distance;
      }
    }
    return closest;
  }
  // The nearest of the first `numHits` hits; false (and an empty hit) when there is none.
  template <std::ranges::random_access_range Hits>
  static bool GetClosestHit(int32_t numHits, const Hits& hits, std::ranges::range_value_t<Hits>& closestHit) {
    closestHit = {};
    const int32_t index = GetClosestHitIndex(numHits, hits);
    if (index < 0 || index >= static_cast<int32_t>(std::ranges::size(hits))) return false;
    closestHit = *(std::ranges::begin(hits) + index);
    return true;
  }

  // Rebuilds at once every layout group on `rectTransform` and its active children, inner ones first.
  static void ForceRebuildLayoutGroups(engine::RectTransform& rectTransform);

 private:
  static void ResetScaleOf(engine::Transform& transform);
};

}  // namespace Tessmor::Brackenkit
