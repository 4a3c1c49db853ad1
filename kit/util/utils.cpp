/*
 * Implements the non-template helpers: rounding and curve arithmetic, and operations that walk or
 * change the transform tree. The arithmetic works on its arguments alone, while the tree helpers
 * act at once on the objects they are given.
 */
#include "kit/util/utils.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"

namespace Tessmor::Brackenkit {

float Utils::RoundTo(float value, int32_t digits) {
  // Negative digits give a scale below 1: 150 with -2 becomes 1.5, rounds to 2 and returns as 200.
  const float scale = std::pow(10.0f, static_cast<float>(digits));
  const float scaled = value * scale;
  float rounded = std::round(scaled);  // halves away from zero…
  // An exact half is halved, rounded and doubled, which can only give an even number: 2.5 → 1.25 →
  // 1 → 2, and 3.5 → 1.75 → 2 → 4.
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5f)
    rounded = 2.0f * std::round(scaled * 0.5f);  // …but to even
  return rounded / scale;
}

void Utils::SetParentReset(engine::Transform& t, engine::Transform* parent) {
  // The move comes first, so the resets below overwrite whatever local values it leaves.
  t.SetParent(parent, false);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
}

void Utils::ResetScaleOf(engine::Transform& transform) {
  transform.SetLocalScale(glm::vec3(1.0f));
}

engine::Transform* Utils::FindChildDeep(const engine::Transform& transform, const std::string& name) {
  for (int i = 0; i < transform.ChildCount(); ++i) {
    engine::Transform* child = transform.GetChild(i);
    if (child->GetGameObject().Name() == name) return child;
    if (engine::Transform* found = FindChildDeep(*child, name)) return found;
  }
  return nullptr;
}

void Utils::LookAt2D(engine::Transform& transform, glm::vec3 target) {
  // The angle is in degrees. An unrotated up axis already points at 90, hence the subtraction: (0,
  // 1) gives 0 and (-1, 0) gives 180 - 90 = 90.
  const float angle = std::atan2(target.y, target.x) * 57.29578f - 90.0f;
  transform.SetRotation(engine::QuatFromEuler(glm::vec3(0.0f, 0.0f, angle)));
}

glm::vec3 Utils::CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 only 0.5 · 2 · p1 is left, and at t = 1 the p0, p1 and p3 terms cancel to leave p2,
  // so consecutive segments join.
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 Utils::CalculateParabola(glm::vec3 start, glm::vec3 end, float height, float t) {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  // 4 · t · (1 - t) is 1 at t = 0.5 and 0 at both ends, so `height` is the top of the arc. Past t
  // = 1 it turns negative and the point sinks below `end`.
  return start + (end - start) * clamped + glm::vec3(0.0f, 1.0f, 0.0f) * (height * 4.0f * t * (1.0f - t));
}

void Utils::ForceRebuildLayoutGroups(engine::RectTransform& rectTransform) {
  // Parents come before their children here, so walking backwards rebuilds inner groups first.
  std::vector<engine::LayoutGroup*> groups =
      rectTransform.GetGameObject().GetComponentsInChildren<engine::LayoutGroup>(false);
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    if (engine::RectTransform* rect = (*it)->GetRectTransform())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace Tessmor::Brackenkit
