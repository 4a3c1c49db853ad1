/*
 * Keeps returned objects on a stack and reuses them before creating new ones. Get pops until it
 * finds a live object, and Release pushes or, at the limit, destroys. The id set follows the
 * stack, so a repeated release is found without a search.
 */
#include "kit/services/object_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Tessmor::Brackenkit {

ObjectPool::ObjectPool(Actions actions, bool collectionCheck, int32_t defaultCapacity, int32_t maxSize)
    : actions_(std::move(actions)), collectionCheck_(collectionCheck), maxSize_(maxSize) {
  idle_.reserve(static_cast<size_t>(std::max(defaultCapacity, 0)));
  idleIds_.reserve(static_cast<size_t>(std::max(defaultCapacity, 0)));
}

engine::GameObject* ObjectPool::Get() {
  engine::GameObject* element = nullptr;
  while (!element && !idle_.empty()) {
    element = idle_.back().second.Get();
    // The id stored beside the reference is used because the reference may already be empty.
    idleIds_.erase(idle_.back().first);
    idle_.pop_back();
    if (!element) --countAll_;  // destroyed while it waited
  }
  if (!element) {
    element = actions_.create ? actions_.create() : nullptr;
    if (!element) return nullptr;
    ++countAll_;
  }
  if (actions_.onGet) actions_.onGet(*element);
  return element;
}

void ObjectPool::Release(engine::GameObject& element) {
  if (collectionCheck_ && idleIds_.count(element.GetInstanceID()) > 0) {
    engine::Log::Error(element, "Trying to release an object that has already been released to the pool.");
    return;
  }
  if (actions_.onRelease) actions_.onRelease(element);
  if (static_cast<int32_t>(idle_.size()) < maxSize_) {
    idle_.emplace_back(element.GetInstanceID(), &element);
    idleIds_.insert(element.GetInstanceID());
    return;
  }
  // With a limit of 1 and one object idle, 1 < 1 fails, so the second return is dropped from the
  // count.
  --countAll_;
  if (actions_.onDestroy) actions_.onDestroy(element);
}

}  // namespace Tessmor::Brackenkit
