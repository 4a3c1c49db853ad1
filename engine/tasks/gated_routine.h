#pragma once

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/tasks/routines.h"

namespace engine {

// Starts `make()` (a function returning Task<void>) as a step routine that steps only while `gate`
// exists and is active in the hierarchy, but belongs to `owner`: StopRoutines(owner) ends it, and so
// does the owner's destruction, without touching the gate's other routines. This lets one routine
// that runs on an object be ended on its own.
template <class F>
auto StartRoutine(const Object& owner, const GameObject& gate, F&& make) {
  detail::Binding binding;
  binding.life = owner.Life();
  binding.ownerId = owner.GetInstanceID();
  binding.gate = &gate;
  binding.gateLife = gate.Life();
  detail::BindingScope scope(std::move(binding));
  return Async(std::forward<F>(make));
}

}  // namespace engine
