/*
 * Implements the tween handle as a thin layer over a shared core. The setters write straight into
 * that core and return the same handle for chaining, so a change made through one copy shows in
 * the others. The methods test for a null core first, which is what makes an empty handle harmless
 * to call.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "engine/tween/tween_core.h"

namespace engine {

Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

bool Tween::IsActive() const {
  return core_ && core_->IsActive();
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->finished) return;
  // Keep the core alive through callbacks that drop the last other handle.
  auto core = core_;
  // GotoEnd comes before Complete so that the callback sees the end value. With the target gone
  // nothing may be written, so a completing kill becomes a plain stop.
  if (complete && !core->TargetGone()) {
    core->GotoEnd();
    core->Complete();
  } else {
    core->Stop();
  }
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (core_) {
    // Any negative count becomes -1 (endless) and 0 becomes one loop.
    core_->loops = count < 0 ? -1 : std::max(1, count);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Keeps the object's life token, not the object; null unties the tween.
  if (core_) core_->target = target ? target->Life() : nullptr;
  return *this;
}

float Tween::Duration() const {
  return core_ ? core_->duration : 0.0f;
}

Task<void> Tween::AsTask() const {
  if (!core_) return Task<void>::CompletedTask();
  return core_->AsTask();
}

}  // namespace engine
