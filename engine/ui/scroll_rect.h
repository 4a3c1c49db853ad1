#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/rx/subject.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;

// A scroll view: dragging moves its content inside the viewport, along the allowed axes. Elastic
// content may be pulled past its edges and springs back; clamped content stops there. With inertia the
// content keeps moving after the drag and slows down. Children that handle the pointer themselves can
// forward their begin-drag, drag and end-drag calls here.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible area; its own rect transform when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds the elastic spring takes to bring the content back.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // The share of its speed that moving content keeps after a second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }

  // Where the view is, 0 … 1 per axis (0: the content's left or bottom edge shows).
  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);
  // Publishes the normalized position whenever the content moves.
  Observable<glm::vec2> OnValueChanged() const { return valueChanged_.AsObservable(); }

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  bool IsDragging() const { return dragging_; }

  void StopMovement() { velocity_ = glm::vec2(0.0f); }

 protected:
  void OnAfterUpdate() override;
  void OnDeactivated() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
  };
  void UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void SetNormalizedAxis(float value, int axis);
  bool ScreenToViewport(glm::vec2 screen, glm::vec2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocal_{0.0f};
  glm::vec2 contentStartPosition_{0.0f};
  glm::vec2 previousPosition_{0.0f};
  Bounds viewBounds_;
  Bounds contentBounds_;
  Subject<glm::vec2> valueChanged_;
};

}  // namespace engine
