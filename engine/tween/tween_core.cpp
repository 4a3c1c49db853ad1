/*
 * Turns elapsed time into a loop number and an eased fraction, which subclasses show through
 * Render, and brings the tween to its end once. Advance adds the frame time and calls Goto;
 * reaching the span leads to Complete, a gone target to Stop. Both set `finished` before they call
 * out, so a kill from inside a callback returns at once.
 */
#include "engine/tween/tween_core.h"

#include <cmath>
#include <utility>

namespace engine::detail {

void TweenCore::Advance(double dt) {
  if (finished) return;
  if (TargetGone()) {
    Stop();
    return;
  }
  elapsed += dt;
  if (!Infinite() && elapsed >= Span() - kEndTolerance) {
    elapsed = Span();
    Goto(elapsed);
    // The setter run by Goto may itself have killed the tween.
    if (!finished) Complete();
    return;
  }
  Goto(elapsed);
}

void TweenCore::Goto(double time) {
  if (time < delay) {
    // Back inside the delay (a rewind): show the start, but never take start values early.
    if (begun) Render(0, EaseValue(ease, 0.0f));
    return;
  }
  if (!begun) {
    begun = true;
    Begin();
  }
  double t = time - delay;
  int iteration = 0;
  double local = duration;
  if (duration > 0.0f) {
    iteration = static_cast<int>(std::floor(t / duration));
    local = t - static_cast<double>(iteration) * duration;
    // At the exact end the division gives one loop too many: two loops of 0.5 s at t = 1 give
    // iteration 2 and local 0. Pulling it back to iteration 1 at full duration shows the end, not
    // a new start.
    if (!Infinite() && iteration >= EffectiveLoops()) {
      iteration = EffectiveLoops() - 1;
      local = duration;
    }
  } else if (!Infinite()) {
    iteration = EffectiveLoops() - 1;
  }
  double fraction = duration > 0.0f ? local / duration : 1.0;
  // Odd loops run backwards; the fraction is mirrored before the ease is applied.
  if (loopType == LoopType::Yoyo && iteration % 2 == 1) fraction = 1.0 - fraction;
  Render(iteration, EaseValue(ease, static_cast<float>(fraction)));
}

void TweenCore::GotoEnd() {
  if (!Infinite()) {
    elapsed = Span();
    Goto(elapsed);
    return;
  }
  if (!begun) {
    begun = true;
    Begin();
  }
  Render(0, EaseValue(ease, 1.0f));
}

void TweenCore::Complete() {
  if (finished) return;
  finished = true;
  if (!nestedCompleted_ && onComplete) {
    // Runs a copy, so a callback that replaces `onComplete` does not destroy the function being
    // run.
    auto callback = onComplete;
    callback();
  }
  Finish();
}

void TweenCore::Stop() {
  if (finished) return;
  finished = true;
  Finish();
}

void TweenCore::NestedReachedEnd() {
  nestedCompleted_ = true;
  if (onComplete) {
    auto callback = onComplete;
    callback();
  }
  if (done_) done_->SetResult();
}

void TweenCore::Finish() {
  OnEnded();
  if (done_) done_->SetResult();
}

Task<void> TweenCore::AsTask() {
  if (finished) return Task<void>::CompletedTask();
  if (!done_) done_.emplace();
  return done_->GetTask();
}

}  // namespace engine::detail
