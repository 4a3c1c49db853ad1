#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/object.h"

namespace Tessmor::Brackenkit {

// The process-wide registry through which components find the single instances of the game's
// services. A service is registered under a type and found again only under exactly that type
// (const and non-const name the same type). Main thread only.
class ServiceLocator {
 public:
  ServiceLocator() = delete;

  // Sets the entry for T, replacing an earlier one silently. A null pointer is stored like any other.
  template <class T>
  static void RegisterService(T* service) {
    static_assert(
        requires { sizeof(T); },
        "RegisterService needs the complete service type (include its header) to tell whether it is an "
        "engine object whose destruction the registry must notice");
    Services()[Key<T>()] = Entry{service, engine::LifeOf(service, AsObject(service))};
  }

  // Delivers the entry registered under exactly T and answers true; otherwise nullptr and false. No
  // base class or interface is searched. An entry whose object has since been destroyed reads as null.
  template <class T>
  static bool GetService(T*& service) {
    auto& services = Services();
    auto it = services.find(Key<T>());
    if (it == services.end()) {
      service = nullptr;
      return false;
    }
    const Entry& entry = it->second;
    service = entry.life && entry.life->alive ? static_cast<T*>(const_cast<void*>(entry.service)) : nullptr;
    return true;
  }

  // Removes the entry for T, whatever is registered there: the argument only names the type.
  template <class T>
  static void RemoveService(T* service) {
    (void)service;
    Services().erase(Key<T>());
  }

  // Removes every entry.
  static void Clear();

 private:
  // A registered pointer with the life token that tells whether its object still exists.
  struct Entry {
    const void* service = nullptr;
    std::shared_ptr<const engine::LifeToken> life;
  };

  template <class T>
  static std::type_index Key() {
    return std::type_index(typeid(std::remove_cv_t<T>));
  }
  template <class T>
  static const engine::Object* AsObject(T* service) {
    if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
      return service;
    } else if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const engine::Object*>(service);
    } else {
      return nullptr;
    }
  }

  // One entry per registered type.
  static std::unordered_map<std::type_index, Entry>& Services();
};

}  // namespace Tessmor::Brackenkit
