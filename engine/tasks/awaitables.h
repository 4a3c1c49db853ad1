#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace engine {

namespace detail {

struct DelayAwaiter {
  double seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().AddTimer(seconds, h.promise().frame);
    Suspended(h.promise().frame);
  }
  void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().AddNextFrame(h.promise().frame);
    Suspended(h.promise().frame);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Scheduler::Current().AddEndOfFrame(h.promise().frame);
    Suspended(h.promise().frame);
  }
  void await_resume() const noexcept {}
};

struct PollAwaiter {
  std::function<bool()> done;
  // Where a later check of the condition leaves what it threw.
  std::shared_ptr<std::exception_ptr> error;
  bool await_ready() const { return done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    error = std::make_shared<std::exception_ptr>();
    Scheduler::Current().AddPoll(done, error, h.promise().frame);
    Suspended(h.promise().frame);
  }
  void await_resume() const {
    if (error && *error) std::rethrow_exception(*error);
  }
};

}  // namespace detail

// Waits `seconds` of game time: resumes in the task phase of the first frame whose time is at least
// that much later (within a microsecond), and at the earliest in the next frame.
inline detail::DelayAwaiter Delay(double seconds) {
  return {seconds};
}
// Resumes in the task phase of the next frame.
inline detail::NextFrameAwaiter NextFrame() {
  return {};
}
// Resumes at the end of this frame (after rendering), or of the next one outside a frame.
inline detail::EndOfFrameAwaiter EndOfFrame() {
  return {};
}
// Goes on at once if the condition holds, else in the first frame where it does (checked once a frame).
// A condition that throws fails the waiting task with that exception.
inline detail::PollAwaiter WaitUntil(std::function<bool()> condition) {
  return {std::move(condition), nullptr};
}
inline detail::PollAwaiter WaitWhile(std::function<bool()> condition) {
  return {[condition = std::move(condition)] { return !condition(); }, nullptr};
}

// The first value the stream publishes. A stream that completes without a value (its subject was
// disposed or destroyed) cancels the task: its awaiter receives TaskCanceled.
template <class T>
Task<T> FirstValue(Observable<T> source) {
  TaskCompletionSource<T> source_done;
  auto task = source_done.GetTask();
  source.Take(1).Subscribe([source_done](const T& value) { source_done.SetResult(value); },
                           [source_done] { source_done.SetCanceled(); });
  return task;
}

}  // namespace engine
