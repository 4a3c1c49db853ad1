#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace Tessmor::Brackenkit {

// A pool of reusable scene objects. It hands out the most recently returned idle object first and asks
// its create action for a new one when none is idle; idle objects that were destroyed meanwhile are
// skipped. It keeps at most `maxSize` idle objects: one returned beyond that goes to the destroy action.
class ObjectPool {
 public:
  // What the pool does with its objects. Only `create` is required.
  struct Actions {
    std::function<engine::GameObject*()> create;
    std::function<void(engine::GameObject&)> onGet;
    std::function<void(engine::GameObject&)> onRelease;
    std::function<void(engine::GameObject&)> onDestroy;
  };

  // With `collectionCheck`, returning an object that is already idle is refused with an error.
  ObjectPool(Actions actions, bool collectionCheck, int32_t defaultCapacity, int32_t maxSize);

  // An idle object, or a new one; nullptr when the create action makes none.
  engine::GameObject* Get();
  // Runs the release action, then keeps the object idle, or hands it to the destroy action when the
  // pool already holds `maxSize` idle objects.
  void Release(engine::GameObject& element);

  // Objects made by the pool and not destroyed by it.
  int32_t CountAll() const { return countAll_; }
  // Idle objects held, including any destroyed from outside since.
  int32_t CountInactive() const { return static_cast<int32_t>(idle_.size()); }
  int32_t MaxSize() const { return maxSize_; }

 private:
  Actions actions_;
  bool collectionCheck_;
  int32_t maxSize_;
  int32_t countAll_ = 0;
  // Idle objects as a stack, and their instance ids for the collection check.
  std::vector<std::pair<int32_t, engine::Ref<engine::GameObject>>> idle_;
  std::unordered_set<int32_t> idleIds_;
};

}  // namespace Tessmor::Brackenkit
