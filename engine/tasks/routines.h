#pragma once

#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/tasks/task.h"

namespace engine {

// Step routines: tasks tied to an owner object. They step only while the owner exists and is active
// in the hierarchy (a wait that ends while it is inactive is held until it is active again), and end
// without ever resuming once the owner is destroyed or StopRoutines is called for it. Inside, wait one
// frame with NextFrame(), until a condition with WaitUntil(), and until another routine is done by
// awaiting its task.
namespace detail {
class BindingScope {
 public:
  explicit BindingScope(Binding binding) { PendingBinding() = std::move(binding); }
  ~BindingScope() { PendingBinding() = Binding{}; }
};
Binding BindingFor(const GameObject& owner);
}  // namespace detail

// Starts `make()` (a function returning Task<void>) as a routine of `owner`. The callable is kept
// alive until the routine ends, so a lambda's captures stay valid.
template <class F>
auto StartRoutine(GameObject& owner, F&& make) {
  detail::BindingScope scope(detail::BindingFor(owner));
  return Async(std::forward<F>(make));
}
template <class F>
auto StartRoutine(Component& owner, F&& make) {
  detail::Binding binding = detail::BindingFor(owner);
  binding.gate = &owner.GetGameObject();
  binding.gateLife = owner.GetGameObject().Life();
  detail::BindingScope scope(std::move(binding));
  return Async(std::forward<F>(make));
}

// True while the routine has not finished.
inline bool IsRunning(const Task<void>& routine) {
  return routine.IsPending();
}

// Ends every routine (and member coroutine) bound to the owner.
void StopRoutines(const Object& owner);

}  // namespace engine
