#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class GameObject;
template <class T>
class Task;

// What an awaiter receives when the task it waits for was cancelled, for example because the component
// that ran it was destroyed.
class TaskCanceled : public std::runtime_error {
 public:
  TaskCanceled() : std::runtime_error("The task was canceled") {}
};

enum class TaskStatus { NeverStarted, Pending, Succeeded, Failed, Canceled };

namespace detail {

struct PromiseBase;

// The handle by which waits refer to a suspended coroutine. It outlives the frame, so a wait whose
// coroutine is gone simply finds it dead.
struct FrameToken {
  std::coroutine_handle<> handle;
  PromiseBase* promise = nullptr;
  bool alive = true;
  // Its code is running: from the call that starts it to its first wait, and from each resumption to
  // the next wait. A running frame is never destroyed; cancelling it waits for that wait.
  bool running = false;
  bool cancelRequested = false;
};
using FramePtr = std::shared_ptr<FrameToken>;

// Whom a coroutine belongs to: it is never resumed once the owner is gone, and, for step routines,
// only resumed while the gate object is active.
struct Binding {
  std::shared_ptr<const LifeToken> life;
  int32_t ownerId = 0;
  const GameObject* gate = nullptr;
  std::shared_ptr<const LifeToken> gateLife;
  bool Bound() const { return life != nullptr; }
};

// The binding that the next coroutine created on this thread takes (set by step-routine starts).
Binding& PendingBinding();
Binding BindingFor(const Component& owner);

struct StateBase {
  TaskStatus status = TaskStatus::Pending;
  std::exception_ptr error;
  // Everyone awaiting the task, in the order they began to wait.
  std::vector<FramePtr> continuations;
  std::vector<std::function<void()>> callbacks;
  // Marks the end and wakes whoever waits.
  void Complete();
  void Fail(std::exception_ptr e, bool canceled);
  bool Done() const { return status != TaskStatus::Pending; }
};

template <class T>
struct TaskState : StateBase {
  std::optional<T> value;
};
template <>
struct TaskState<void> : StateBase {};

// Resumes a suspended coroutine if it may run: not if its frame is gone, and not if its owner was
// destroyed (then it is cancelled instead). A step routine whose gate is inactive waits for it.
void Resume(FramePtr frame);
// Every wait calls this as the last thing in its await_suspend, once it has handed the frame to whoever
// resumes it: the stretch is over. A coroutine whose owner went while it ran is cancelled here.
void Suspended(const FramePtr& frame);
// Ends a coroutine whose owner is gone: a running one at its next wait, a suspended one at once, or, while
// objects are being destroyed, once that destruction is done, so the awaiters it wakes see whole objects.
void Cancel(const FramePtr& frame);
bool IsCancellation(const std::exception_ptr& error);
void RegisterFrame(const FramePtr& frame);
void UnregisterFrame(const FramePtr& frame);
// Records the scheduler's interest in the current application, where one is running.
void TouchScheduler();

struct PromiseBase {
  FramePtr frame;
  Binding binding;
  virtual ~PromiseBase() = default;
  // Destroys the suspended frame and completes its task with a cancellation.
  virtual void CancelFrame() = 0;
  bool OwnerAlive() const { return !binding.life || binding.life->alive; }
  bool GateOpen() const;

 protected:
  template <class First, class... Rest>
  void BindTo(First& first, Rest&...) {
    if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<First>>) {
      binding = BindingFor(first);
    }
  }
  void TakePendingBinding() {
    Binding& pending = PendingBinding();
    if (pending.Bound()) binding = std::exchange(pending, Binding{});
  }
};

template <class T, class Derived>
struct PromiseCommon : PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  PromiseCommon() { TakePendingBinding(); }
  // A coroutine that is a member of a component (its first parameter is the component) is bound to it.
  template <class First, class... Rest>
  explicit PromiseCommon(First& first, Rest&... rest) {
    TakePendingBinding();
    if (!binding.Bound()) BindTo(first, rest...);
  }

  Task<T> get_return_object();
  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<Derived> h) noexcept {
      auto state = h.promise().state;
      auto frame = h.promise().frame;
      frame->alive = false;
      UnregisterFrame(frame);
      h.destroy();
      if (state->status == TaskStatus::Pending) state->status = TaskStatus::Succeeded;
      state->Complete();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  // A cancellation that comes up from an awaited task and is not caught cancels this task as well.
  void unhandled_exception() {
    state->error = std::current_exception();
    state->status = IsCancellation(state->error) ? TaskStatus::Canceled : TaskStatus::Failed;
  }

  void CancelFrame() override {
    auto state = this->state;
    auto frame = this->frame;
    frame->alive = false;
    UnregisterFrame(frame);
    frame->handle.destroy();  // `this` is gone from here on
    state->Fail(std::make_exception_ptr(TaskCanceled()), true);
  }

  void Setup(std::coroutine_handle<Derived> h) {
    frame = std::make_shared<FrameToken>();
    frame->handle = h;
    frame->promise = this;
    frame->running = true;  // the first stretch runs inside the call that starts it
    RegisterFrame(frame);
  }
};

template <class T>
struct Promise : PromiseCommon<T, Promise<T>> {
  using PromiseCommon<T, Promise<T>>::PromiseCommon;
  template <class U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
  }
};

template <>
struct Promise<void> : PromiseCommon<void, Promise<void>> {
  using PromiseCommon<void, Promise<void>>::PromiseCommon;
  void return_void() {}
};

template <class T>
struct TaskAwaiter {
  std::shared_ptr<TaskState<T>> state;
  bool await_ready() const {
    if (!state) throw std::logic_error("awaiting a task that was never started");
    return state->Done();
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    state->continuations.push_back(h.promise().frame);
    Suspended(h.promise().frame);
  }
  T await_resume() {
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return *state->value;
  }
};

void LogForgottenFailure(const StateBase& state);

}  // namespace detail

// An asynchronous operation as a C++20 coroutine. It starts at once and runs like a plain call until
// its first real wait; awaiting a finished task continues in the same frame. A failure (exception)
// completes the task and is rethrown to whoever awaits it. A coroutine that is a member function of a
// component is bound to it: once the component is destroyed the coroutine is never resumed again
// (its frame is destroyed) and its awaiters receive TaskCanceled. Any number of coroutines may await one
// task: all are resumed, in the order they began to wait. An awaiter that lets the TaskCanceled through
// ends cancelled as well, not failed.
template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using value_type = T;

  // A task that was never started.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  TaskStatus Status() const { return state_ ? state_->status : TaskStatus::NeverStarted; }
  bool IsStarted() const { return state_ != nullptr; }
  bool IsPending() const { return Status() == TaskStatus::Pending; }
  bool IsDone() const { return state_ && state_->Done(); }
  bool Succeeded() const { return Status() == TaskStatus::Succeeded; }
  bool Failed() const { return Status() == TaskStatus::Failed || Status() == TaskStatus::Canceled; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

  // The result of a task that succeeded; rethrows the failure of one that failed.
  decltype(auto) Result() const {
    if (!state_ || !state_->Done()) throw std::logic_error("the task has not finished");
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
  }

  // Lets the task run without an awaiter: a failure is logged at error level (a cancellation is not).
  void Forget() const {
    if (!state_) return;
    if (state_->Done()) {
      detail::LogForgottenFailure(*state_);
      return;
    }
    auto weak = std::weak_ptr<detail::TaskState<T>>(state_);
    state_->callbacks.push_back([weak] {
      if (auto state = weak.lock()) detail::LogForgottenFailure(*state);
    });
  }

  // Runs `callback` once the task has finished (at once if it has).
  void OnCompleted(std::function<void()> callback) const {
    if (!state_) return;
    if (state_->Done()) {
      callback();
      return;
    }
    state_->callbacks.push_back(std::move(callback));
  }

  detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->Fail(error, false);
    return Task(state);
  }
  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  static Task FromResult(U value) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->value.emplace(std::move(value));
    state->status = TaskStatus::Succeeded;
    return Task(state);
  }
  static Task CompletedTask() {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->status = TaskStatus::Succeeded;
    return Task(state);
  }

  bool operator==(const Task& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T, class D>
Task<T> detail::PromiseCommon<T, D>::get_return_object() {
  Setup(std::coroutine_handle<D>::from_promise(static_cast<D&>(*this)));
  return Task<T>(state);
}

// Runs a coroutine lambda and keeps the lambda object alive until its task ends. A lambda coroutine
// reads its captures through the lambda object, so calling a temporary one directly
// (`[&]() -> Task<> {...}()`) leaves them dangling after its first wait: use Async instead.
template <class F>
auto Async(F&& make) {
  auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(make));
  auto task = (*holder)();
  task.OnCompleted([holder] {});
  return task;
}

// A task completed by hand, for bridging callbacks into tasks.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

  Task<T> GetTask() const { return Task<T>(state_); }
  bool IsDone() const { return state_->Done(); }

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  bool SetResult(U value) const {
    auto state = state_;
    if (state->Done()) return false;
    state->value.emplace(std::move(value));
    state->status = TaskStatus::Succeeded;
    state->Complete();
    return true;
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  bool SetResult() const {
    auto state = state_;
    if (state->Done()) return false;
    state->status = TaskStatus::Succeeded;
    state->Complete();
    return true;
  }
  bool SetException(std::exception_ptr error) const {
    auto state = state_;
    if (state->Done()) return false;
    state->Fail(error, false);
    return true;
  }
  bool SetCanceled() const {
    auto state = state_;
    if (state->Done()) return false;
    state->Fail(std::make_exception_ptr(TaskCanceled()), true);
    return true;
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
