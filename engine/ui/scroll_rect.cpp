/*
 * Moves a content rectangle inside a viewport by dragging, inertia, an elastic spring or a
 * requested normalized position. The drag handlers place the content relative to where the drag
 * began; the update step derives a velocity from that movement and, once the drag is over, applies
 * spring or inertia. All of it works on view and content bounds in the viewport's local space,
 * which must be refreshed before offsets are computed from them. The update step also publishes
 * the normalized position when the content has moved since its last pass.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {
namespace {

// How far content follows a pull past its edge: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  float sign = overStretching < 0.0f ? -1.0f : 1.0f;
  // Nears viewSize as the pull grows. A pull of 200 in a view of 400 gives 200 * 0.55 / 400 + 1 =
  // 1.275, and (1 - 1 / 1.275) * 400 is about 86.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring from `current` towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps omega finite when the time is 0 or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 even for a long frame.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // A step that crosses the target is pinned to it, and the velocity becomes 0.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return GetRectTransform();
}

bool ScrollRect::ScreenToViewport(glm::vec2 screen, glm::vec2& local) const {
  RectTransform* view = Viewport();
  if (!view) return false;
  Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>(true);
  const Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, camera, local);
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = Viewport();
  RectTransform* content = content_.Get();
  if (!view) return;
  Rect viewRect = view->GetRect();
  viewBounds_ = {viewRect.Min(), viewRect.Max()};
  if (!content) {
    contentBounds_ = viewBounds_;
    return;
  }
  // Starts inverted so that the first corner sets both ends. Taking the corners in view space also
  // covers scaled or rotated content.
  glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : content->WorldCorners()) {
    glm::vec2 p = glm::vec2(view->InverseTransformPoint(corner));
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  glm::vec2 size = max - min, center = (min + max) * 0.5f;
  // Content smaller than the view counts as filling it, placed by its pivot.
  glm::vec2 excess = viewBounds_.Size() - size;
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0.0f) {
      // Content 100 high in a view of 400 has an excess of 300. With a pivot of 1 the centre drops
      // by 150, so the grown box keeps the content's top edge and extends downwards.
      center[axis] -= excess[axis] * (content->Pivot()[axis] - 0.5f);
      size[axis] = viewBounds_.Size()[axis];
    }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted) return offset;
  // `delta` is a move not yet made, and the result is the correction to add to it. With a view
  // from 0 to 400, content from 50 to 1050 has a gap of 50 on the left and gets -50.
  glm::vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal_) {
    float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical_) {
    float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  glm::vec2 current = content->AnchoredPosition();
  // A locked axis keeps its present coordinate, whatever the caller computed.
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_) return;
  UpdateBounds();
  if (!ScreenToViewport(eventData.position, pointerStartLocal_)) return;
  contentStartPosition_ = content_->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content_) return;
  glm::vec2 local;
  if (!ScreenToViewport(eventData.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag, not added event by event, so a correction made in one
  // event doesn't pile up in the next.
  glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  glm::vec2 offset = CalculateOffset(position - content_->AnchoredPosition());
  position += offset;
  // `position` now sits at the edge, and the damped pull is put back on: 200 past the edge in a
  // view of 400 ends about 86 past it.
  if (movementType_ == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  // Releasing another button leaves a left-button drag running.
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDeactivated() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnAfterUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  float dt = Time::DeltaTime();
  glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  // While a drag lasts, only the handlers place the content, so the spring doesn't fight the
  // pointer.
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) && dt > 0.0f) {
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity_, dt);
        // Speeds below 1 count as rest; decay alone would only creep towards 0.
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia_) {
        // The power of dt makes the loss independent of the frame rate: at a rate of 0.135 a speed
        // of 100 is 13.5 after one second, in however many frames.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      offset = CalculateOffset(position - content->AnchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0.0f) {
    // Needs the position of the last pass, so previousPosition_ may be updated only after this.
    glm::vec2 newVelocity = (content->AnchoredPosition() - previousPosition_) / dt;
    // Blends in the new speed, a fifth of it at a dt of 0.02, so a single jerky frame doesn't
    // decide the release speed.
    velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  if (content->AnchoredPosition() != previousPosition_) {
    previousPosition_ = content->AnchoredPosition();
    valueChanged_.OnNext(NormalizedPosition());
  }
}

glm::vec2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  glm::vec2 result(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // With nothing hidden the division is skipped, and the answer is just 1 or 0.
    if (hidden <= 0.0f)
      result[axis] = viewBounds_.min[axis] > contentBounds_.min[axis] + 0.001f ? 1.0f : 0.0f;
    else
      result[axis] = (viewBounds_.min[axis] - contentBounds_.min[axis]) / hidden;
  }
  return result;
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  // With a view from -200 to 200 and 600 hidden, a value of 1 wants the content's lower edge at
  // -800 and 0 wants it at -200.
  float wantedMin = viewBounds_.min[axis] - value * hidden;
  glm::vec2 position = content->AnchoredPosition();
  float shifted = position[axis] + wantedMin - contentBounds_.min[axis];
  if (std::abs(shifted - position[axis]) > 0.01f) {
    position[axis] = shifted;
    // previousPosition_ stays as it was, so the next update step notices the move and publishes
    // it.
    content->SetAnchoredPosition(position);
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedAxis(position.x, 0);
  SetNormalizedAxis(position.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedAxis(value, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedAxis(value, 1);
}

}  // namespace engine
