#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/ref.h"
#include "kit/collections/i_with_index.h"
#include "kit/collections/register.h"

namespace Tessmor::Brackenkit {

namespace detail {
// The type an element refers to: the pointee of a raw, shared or weak-handle pointer, else itself.
template <class T>
struct Referred {
  using type = T;
};
template <class T>
struct Referred<T*> {
  using type = T;
};
template <class T>
struct Referred<std::shared_ptr<T>> {
  using type = T;
};
template <class T>
struct Referred<engine::Ref<T>> {
  using type = T;
};
}  // namespace detail

// A register restricted to items that carry an index. It neither reads nor writes that index.
template <class T>
class IndexedRegister : public Register<T> {
  static_assert(std::is_base_of_v<IWithIndex, typename detail::Referred<T>::type>,
                "IndexedRegister holds items that implement IWithIndex");

 public:
  explicit IndexedRegister(int32_t capacity) : Register<T>(capacity) {}
};

}  // namespace Tessmor::Brackenkit
