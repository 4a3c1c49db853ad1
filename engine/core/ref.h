#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// A weak handle to an engine object, or to an interface that an engine object implements. It reads
// as empty once its target is destroyed. Handles to objects that are not engine objects (plain
// implementations of an interface) stay set for as long as the handle holds them.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if constexpr (std::is_base_of_v<Object, std::remove_cv_t<T>>) {
      life_ = LifeOf(target, target);
    } else if constexpr (std::is_polymorphic_v<T>) {
      life_ = LifeOf(target, dynamic_cast<const Object*>(target));
    } else {
      life_ = LifeOf(target, nullptr);
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // The target, or nullptr once it is destroyed or when none was set.
  T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
