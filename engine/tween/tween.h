#pragma once

#include <functional>
#include <memory>

#include "engine/tasks/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

namespace engine {

class Object;
class Sequence;
namespace detail {
class TweenCore;
}

// A handle to a running tween: a value animated over seconds of game time. Copies share the tween. An
// empty handle (default-constructed) reads as inactive and ignores every call. Tweens start with the
// next tween update of the frame (in the same frame when made before the animation phase) and take
// their start values when their delay is over.
class Tween {
 public:
  // An empty handle.
  Tween() = default;
  // A handle to a tween the engine has made (see Tweens and the DO… shortcuts).
  explicit Tween(std::shared_ptr<detail::TweenCore> core);

  // True until the tween has completed or been killed.
  bool IsActive() const;
  // Stops the tween. With `complete` it first jumps to its end value and runs its completion callback;
  // without, the value stays where it is and no callback runs. Awaiters go on in both cases.
  void Kill(bool complete = false);

  // The ease of the tween's progress (Ease::Default unless set).
  Tween& SetEase(Ease ease);
  // Seconds to wait before the tween starts moving (and takes its start values).
  Tween& SetDelay(float seconds);
  // Plays `count` loops (-1: forever), each restarting or playing back (yo-yo).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs when the tween reaches its end (replaces an earlier callback). Not run when it is killed.
  Tween& OnComplete(std::function<void()> callback);
  // Ties the tween to an object: once it is destroyed the tween stops without touching it again.
  Tween& SetTarget(const Object* target);

  // Seconds of one loop, without the delay.
  float Duration() const;

  // Finishes when the tween completes or is killed (at once for an empty or ended handle).
  Task<void> AsTask() const;
  // `co_await tween` waits as AsTask() does.
  detail::TaskAwaiter<void> operator co_await() const { return AsTask().operator co_await(); }

  // True for a handle to a tween, running or not.
  explicit operator bool() const { return core_ != nullptr; }
  // Handles are equal when they share a tween.
  bool operator==(const Tween& other) const { return core_ == other.core_; }

 protected:
  friend class Sequence;
  // The shared tween itself, for sequences that take it over.
  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
