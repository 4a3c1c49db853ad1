/*
 * Keeps a list of distinct callbacks and walks a copy of it in one coroutine. Untied subscribers
 * are awaited directly; a tied one runs as a routine of its own, which the walk stops when its
 * source is destroyed or inactive. The list and the copy share each Subscriber, so the removed
 * flag set by Unsubscribe also reaches a walk already under way.
 */
#include "kit/time/subscribable_item.h"

#include <cxxabi.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/gated_routine.h"

namespace Tessmor::Brackenkit {
namespace {

// Owns one tied routine, so that it can be ended without ending the other routines of its object.
class RoutineTie final : public engine::Object {};

}  // namespace

SubscribableItem::Callback::Callback(Function function)
    : type_(typeid(Function)), label_("function"), make_([function] { return function(); }) {
  std::memcpy(key_.data(), &function, sizeof(function));
}

// The demangled name is allocated with malloc and must be freed here; freeing null is harmless. If
// demangling fails, the raw type name is used.
std::string SubscribableItem::Callback::Describe(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string label = status == 0 && name ? name : type.name();
  std::free(name);
  return label;
}

std::string SubscribableItem::Callback::ToString() const {
  if (target_) return fmt::format("{0}@{1}", label_, target_);
  void* address = nullptr;
  std::memcpy(&address, key_.data(), sizeof(address));
  return fmt::format("{0}@{1}", label_, address);
}

void SubscribableItem::Read(engine::AssetReader&) {}

void SubscribableItem::Subscribe(Callback callback, engine::GameObject* source) {
  for (const auto& subscriber : _subscribers) {
    if (subscriber->callback == callback) {
      engine::Log::Info("Cannot subscribe more than once with same callback! ({0})", callback.ToString());
      return;
    }
  }
  // Whether a source was given is stored separately, because a reference to a destroyed object
  // reads as empty and the subscription would then look untied.
  _subscribers.push_back(
      std::make_shared<Subscriber>(Subscriber{std::move(callback), source, source != nullptr}));
}

void SubscribableItem::Unsubscribe(const Callback& callback) {
  std::erase_if(_subscribers, [&](const std::shared_ptr<Subscriber>& subscriber) {
    if (!(subscriber->callback == callback)) return false;
    subscriber->removed = true;
    return true;
  });
}

std::function<engine::Task<void>()> SubscribableItem::Invoke() {
  // Captures the bare item pointer, so the item must outlive the returned function and its walk.
  return [this] { return Walk(); };
}

engine::Task<void> SubscribableItem::Walk() {
  const auto snapshot = _subscribers;
  for (const auto& subscriber : snapshot) {
    if (subscriber->removed) continue;
    if (!subscriber->tied) {
      co_await subscriber->callback();
      continue;
    }
    engine::Ref<engine::GameObject> source = subscriber->gameObject;
    if (!source || !source->ActiveInHierarchy()) continue;
    RoutineTie tie;
    auto routine = engine::StartRoutine(tie, *source, subscriber->callback);
    auto sourceGone = [source] { return !source || !source->ActiveInHierarchy(); };
    auto doneOrGone = [&routine, sourceGone] { return !routine.IsPending() || sourceGone(); };
    // A routine that finished while being started needs no wait. One still pending after the wait
    // has lost its source, so it is stopped.
    if (routine.IsPending()) co_await engine::WaitUntil(doneOrGone);
    if (routine.IsPending()) engine::StopRoutines(tie);
  }
}

}  // namespace Tessmor::Brackenkit
