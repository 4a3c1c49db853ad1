#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/application.h"

namespace engine {

// The live components of one type in the current application, in the order they were activated.
// Components join when activated and leave when deactivated, so a walk of the list meets only active
// ones; walkers that may change the list take a snapshot.
template <class T>
class ComponentRegistry final : public Subsystem {
 public:
  // The registry of the current application, made on first use.
  static ComponentRegistry& Current() { return Application::Current().System<ComponentRegistry<T>>(); }
  // The registry of the current application when it exists (nullptr during shutdown or without an app).
  static ComponentRegistry* Find() {
    Application* app = Application::TryCurrent();
    return app ? app->FindSystem<ComponentRegistry<T>>() : nullptr;
  }

  static void Join(T* item) { Current().Add(item); }
  static void Leave(T* item) {
    if (auto* registry = Find()) registry->Remove(item);
  }

  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    ++version_;
  }
  void Remove(T* item) {
    std::erase(items_, item);
    ++version_;
  }
  const std::vector<T*>& Items() const { return items_; }
  // Counts every change, so callers can tell whether a cached view of the list is stale.
  unsigned Version() const { return version_; }

 private:
  std::vector<T*> items_;
  unsigned version_ = 0;
};

}  // namespace engine
