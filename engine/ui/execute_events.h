#pragma once

#include <exception>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

struct PointerEventData;

// Delivers events to handler interfaces on scene objects. A handler counts only while its component is
// active and enabled. A handler that throws is logged and the delivery goes on.
class ExecuteEvents {
 public:
  // Whether the object has a live handler of type T.
  template <class T>
  static bool CanHandle(const GameObject& object) {
    for (T* handler : object.GetComponents<T>())
      if (Live(handler)) return true;
    return false;
  }

  // The first object from `object` up through its parents that has a handler of type T, or nullptr.
  template <class T>
  static GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
      if (CanHandle<T>(*o)) return o;
    return nullptr;
  }

  // Calls `method` on every live T of the object; false when there was none.
  template <class T>
  static bool Execute(GameObject* target, const PointerEventData& data,
                      void (T::*method)(const PointerEventData&)) {
    if (!target || target->IsDestroyed()) return false;
    std::vector<Ref<Component>> handlers;
    for (T* handler : target->GetComponents<T>())
      if (Live(handler)) handlers.emplace_back(dynamic_cast<Component*>(handler));
    for (const Ref<Component>& ref : handlers) {
      Component* component = ref.Get();
      if (!component || !component->IsActiveAndEnabled()) continue;
      try {
        (dynamic_cast<T*>(component)->*method)(data);
      } catch (...) {
        Log::Exception(std::current_exception(), component);
      }
    }
    return !handlers.empty();
  }

  // Delivers to the first object with a handler on the chain from `object` up; returns that object.
  template <class T>
  static GameObject* ExecuteHierarchy(GameObject* object, const PointerEventData& data,
                                      void (T::*method)(const PointerEventData&)) {
    GameObject* target = GetEventHandler<T>(object);
    if (target) Execute<T>(target, data, method);
    return target;
  }

 private:
  template <class T>
  static bool Live(T* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    return component && component->IsActiveAndEnabled();
  }
};

}  // namespace engine
