/*
 * Holds the top-level tweens and advances them once in each animation phase. Tweens added during
 * an update wait in a second list, which is joined to the first after finished and nested tweens
 * have been swept out. This keeps the main list unchanged while it is being walked.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_core.h"

namespace engine {

TweenManager& TweenManager::Current() {
  return Application::Current().System<TweenManager>();
}

void TweenManager::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Animation) Update(Time::DeltaTime());
}

void TweenManager::OnShutdown() {
  // Both lists are emptied before any tween is abandoned, so the manager holds none of them from
  // here on.
  auto tweens = std::move(tweens_);
  auto added = std::move(added_);
  tweens_.clear();
  added_.clear();
  for (auto& tween : tweens) tween->Abandon();
  for (auto& tween : added) tween->Abandon();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!tween) return;
  (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Update(double dt) {
  updating_ = true;
  // Index rather than iterate: callbacks may add tweens (they go to `added_`) but never remove any.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    detail::TweenCore* tween = tweens_[i].get();
    // An earlier tween's callback may have ended this one or put it in a sequence, so it is passed
    // over here and removed by the sweep below.
    if (tween->finished || tween->nested) continue;
    try {
      tween->Advance(dt);
    } catch (...) {
      Log::Exception(std::current_exception());
      // Caught per tween, so one failure does not keep the rest from advancing this frame.
      tween->Stop();
    }
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& tween) { return tween->finished || tween->nested; });
  for (auto& tween : added_) tweens_.push_back(std::move(tween));
  added_.clear();
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (const auto& tween : tweens_)
    if (!tween->finished && !tween->nested) ++count;
  for (const auto& tween : added_)
    if (!tween->finished && !tween->nested) ++count;
  return count;
}

}  // namespace engine
