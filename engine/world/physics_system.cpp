/*
 * In each input phase, compares enabled colliders pair by pair, 3D before 2D, and reports trigger
 * overlaps that the previous step did not have. A step collects the overlapping pairs, makes them
 * the current set and then calls the handlers, in that order because a handler may destroy objects
 * or start another step. A pair that stops overlapping drops out of the set, so its return counts
 * as new.
 */
#include "engine/world/physics_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scratch_lease.h"
#include "engine/world/collider.h"
#include "engine/world/collider_2d.h"
#include "engine/world/component_registry.h"
#include "engine/world/trigger_handler.h"

namespace engine {
namespace {

template <class Handler, class Other, class Call>
void Notify(GameObject& object, Other& other, Call call) {
  // Handlers are gathered before any is called, so one that adds or removes components does not
  // disturb the walk; each is checked again just before its turn.
  std::vector<Ref<Component>> handlers;
  for (Handler* handler : object.GetComponents<Handler>())
    if (auto* component = dynamic_cast<Component*>(handler)) handlers.emplace_back(component);
  for (const Ref<Component>& ref : handlers) {
    Component* component = ref.Get();
    if (!component || !component->IsActiveAndEnabled() || other.IsDestroyed()) continue;
    // A throwing handler is logged and the remaining ones are still told.
    try {
      call(*dynamic_cast<Handler*>(component), other);
    } catch (...) {
      Log::Exception(std::current_exception(), component);
    }
  }
}

// Finds the overlapping pairs of one kind of collider and reports the new ones.
template <class C, class Handler, class Contacts, class Overlap, class Call>
void StepContacts(Contacts& contacts, Overlap overlap, Call call) {
  contacts.next.clear();
  contacts.colliders.clear();
  // Borrowed, not kept in `contacts`: a handler may step the contacts again while these are told.
  ScratchLease<std::vector<Ref<C>>> begun;
  begun->clear();
  if (auto* registry = ComponentRegistry<C>::Find())
    for (C* c : registry->Items())
      if (c->Enabled()) contacts.colliders.push_back(c);
  const auto& colliders = contacts.colliders;
  // Starting j after i meets each pair once: 100 colliders make 4950 tests.
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t j = i + 1; j < colliders.size(); ++j) {
      C* a = colliders[i];
      C* b = colliders[j];
      if (!a->IsTrigger() && !b->IsTrigger()) continue;
      if (!overlap(*a, *b)) continue;
      int32_t idA = a->GetInstanceID(), idB = b->GetInstanceID();
      // The smaller id goes first, so the key does not depend on registry order: ids 9 and 4 give
      // (4, 9).
      std::pair<int32_t, int32_t> key{std::min(idA, idB), std::max(idA, idB)};
      contacts.next.push_back(key);
      // The binary search relies on `current` being sorted, which the sort before the swap
      // ensures.
      if (!std::binary_search(contacts.current.begin(), contacts.current.end(), key)) {
        begun->emplace_back(a);
        begun->emplace_back(b);
      }
    }
  std::sort(contacts.next.begin(), contacts.next.end());
  // Swapped before any handler runs, so a nested step already knows these pairs and does not
  // report them again.
  contacts.current.swap(contacts.next);
  for (size_t i = 0; i + 1 < begun->size(); i += 2) {
    C* a = (*begun)[i].Get();
    C* b = (*begun)[i + 1].Get();
    if (!a || !b) continue;
    Notify<Handler>(a->GetGameObject(), *b, call);
    // The first object's handlers may have destroyed either collider, so both refs are read again.
    if (!(*begun)[i].Get() || !(*begun)[i + 1].Get()) continue;
    Notify<Handler>(b->GetGameObject(), *a, call);
  }
}

}  // namespace

void PhysicsSystem::OnPhase(FramePhase phase) {
  if (phase == FramePhase::Input) Step();
}

void PhysicsSystem::Step() {
  StepContacts<Collider, ITriggerHandler>(
      contacts3d_, [](Collider& a, Collider& b) { return a.WorldBox().Overlaps(b.WorldBox()); },
      [](ITriggerHandler& handler, Collider& other) { handler.OnTriggerEnter(other); });
  StepContacts<Collider2D, ITriggerHandler2D>(
      contacts2d_, [](Collider2D& a, Collider2D& b) { return a.WorldRect().Overlaps(b.WorldRect()); },
      [](ITriggerHandler2D& handler, Collider2D& other) { handler.OnTriggerEnter2D(other); });
}

}  // namespace engine
