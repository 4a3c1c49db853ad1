#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/rect.h"
#include "engine/core/transform.h"

namespace engine {

// A transform for UI: a rectangle placed by anchors in its parent's rectangle, a pivot and an anchored
// position. Without a parent rectangle its size is its size delta.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v) { pivot_ = v; }
  glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches over the whole parent rectangle.
  void StretchToParent();

  // The rectangle in local space: the pivot lies at the origin.
  Rect GetRect() const;
  glm::vec2 Size() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(std::array<glm::vec3, 4>& corners) const;
  std::array<glm::vec3, 4> WorldCorners() const;

  // Setting the local position moves the anchored position to match.
  void SetLocalPosition(glm::vec3 position) override;

 protected:
  glm::vec3 EffectiveLocalPosition() const override;

 private:
  // The parent's rectangle in the parent's local space, when the parent has one.
  bool ParentRect(Rect& rect) const;
  glm::vec2 AnchorReference(const Rect& parent) const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
