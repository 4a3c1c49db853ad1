#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace Tessmor::Brackenkit {

// Whether a stored value stands for nothing: a null pointer or handle, or an engine object that has
// been destroyed (which the game treats as equal to null). Plain values are never absent.
template <class T>
bool IsAbsent(const T& item) {
  if constexpr (std::is_pointer_v<T>) {
    if (item == nullptr) return true;
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_base_of_v<engine::Object, Pointee>) {
      return item->IsDestroyed();
    } else if constexpr (std::is_polymorphic_v<Pointee>) {
      auto* object = dynamic_cast<const engine::Object*>(item);
      return object && object->IsDestroyed();
    } else {
      return false;
    }
  } else if constexpr (requires { item == nullptr; }) {
    return item == nullptr;
  } else {
    return false;
  }
}

}  // namespace Tessmor::Brackenkit
