#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/tasks/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine::detail {

// The shared state and timeline of one tween or sequence. A tween's time runs from 0 (when it was
// started) through its delay and then through its loops; `Goto` places it anywhere on that line and
// sets the animated value to match. Top-level tweens are advanced by the TweenManager; nested ones by
// the sequence that holds them.
class TweenCore {
 public:
  // Time within which a tween counts as having reached its end, so float rounding never costs a frame.
  static constexpr double kEndTolerance = 1e-6;

  virtual ~TweenCore() = default;

  float duration = 0.0f;
  double delay = 0.0;
  // Number of loops; -1 loops forever (inside a sequence: once).
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Default;
  std::function<void()> onComplete;
  // The life of the object the tween animates; once it reads dead the tween stops untouched.
  std::shared_ptr<const LifeToken> target;

  double elapsed = 0.0;
  bool begun = false;     // the start values have been taken
  bool finished = false;  // completed or killed
  bool nested = false;    // owned by a sequence

  bool IsActive() const { return !finished; }
  bool TargetGone() const { return target && !target->alive; }
  bool Infinite() const { return loops < 0 && !nested; }
  int EffectiveLoops() const { return loops < 0 ? 1 : (loops == 0 ? 1 : loops); }
  // Delay plus all loops; for an endless tween, delay plus one loop.
  double Span() const { return delay + static_cast<double>(duration) * EffectiveLoops(); }

  // Advances a top-level tween by `dt` seconds of game time, completing it at its end.
  void Advance(double dt);
  // Puts the tween at `time` seconds after its start and sets the animated value accordingly.
  void Goto(double time);
  // Puts the tween at its end: the final value of its last loop (of its first, when endless).
  void GotoEnd();
  // Ends the tween as completed: runs its completion callback and wakes whoever awaits it.
  void Complete();
  // Ends the tween without completing it; whoever awaits it goes on.
  void Stop();
  // Runs the completion callback of a nested tween whose part of the sequence has played.
  void NestedReachedEnd();
  // Marks the tween (and what it holds) ended without running callbacks or waking awaiters: for shutdown,
  // when nothing may resume any more.
  virtual void Abandon() { finished = true; }

  // A task that finishes when the tween ends, completed or not.
  Task<void> AsTask();

 protected:
  // Takes the start values; runs once, when the tween first leaves its delay.
  virtual void Begin() {}
  // Sets the value for loop `iteration` at eased progress `fraction` (0 … 1, the ease applied).
  virtual void Render(int iteration, float fraction) = 0;
  // Runs once the tween has ended, however it ended.
  virtual void OnEnded() {}

 private:
  void Finish();

  std::optional<TaskCompletionSource<void>> done_;
  bool nestedCompleted_ = false;
};

}  // namespace engine::detail
