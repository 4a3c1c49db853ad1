/*
 * Resolves an anchored UI rectangle against its parent's rectangle. Sizes are worked out on each
 * call, climbing through GetRect and Size until a parent that is not a RectTransform ends the
 * chain, so a resized parent shows in the next query. Positions add the anchored offset to a
 * reference point in the parent's rectangle, and the setters solve the same sums backwards for the
 * stored values.
 */
#include "engine/core/rect_transform.h"

#include <fmt/format.h>

namespace engine {

std::string Rect::ToString() const {
  return fmt::format("(x:{}, y:{}, width:{}, height:{})", x, y, width, height);
}

bool RectTransform::ParentRect(Rect& rect) const {
  auto* parent = dynamic_cast<RectTransform*>(Parent());
  if (!parent) return false;
  rect = parent->GetRect();
  return true;
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot picks a point between the anchors: with anchors 0 and 1 and pivot 0.25, the
  // reference lies a quarter of the way across the parent.
  glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parent.Min() + parent.Size() * anchor;
}

glm::vec2 RectTransform::Size() const {
  Rect parent;
  if (!ParentRect(parent)) return sizeDelta_;
  return parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
  glm::vec2 size = Size();
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::EffectiveLocalPosition() const {
  Rect parent;
  glm::vec2 reference = ParentRect(parent) ? AnchorReference(parent) : glm::vec2(0.0f);
  return glm::vec3(reference + anchoredPosition_, localPosition_.z);
}

void RectTransform::SetLocalPosition(glm::vec3 position) {
  Rect parent;
  glm::vec2 reference = ParentRect(parent) ? AnchorReference(parent) : glm::vec2(0.0f);
  anchoredPosition_ = glm::vec2(position) - reference;
  localPosition_.z = position.z;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Rect parent;
  float parentSize = ParentRect(parent) ? parent.Size()[i] : 0.0f;
  // The inverse of Size(): in a parent 200 wide with anchors 0 and 1, a requested 150 is stored as
  // -50.
  sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::StretchToParent() {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  sizeDelta_ = {0.0f, 0.0f};
  anchoredPosition_ = {0.0f, 0.0f};
}

void RectTransform::GetWorldCorners(std::array<glm::vec3, 4>& corners) const {
  Rect r = GetRect();
  glm::mat4 m = LocalToWorldMatrix();
  const glm::vec2 local[4] = {
      {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  std::array<glm::vec3, 4> corners;
  GetWorldCorners(corners);
  return corners;
}

}  // namespace engine
