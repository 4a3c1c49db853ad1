#pragma once

#include <cstddef>

namespace Tessmor::Brackenkit {

// Walks the positions 0, 1, 2 … of a container by index, asking the container again at each step, so a
// change during the walk never reads past the end. `Slots` is a small view with
// `bool Has(size_t) const` (whether the walk reaches that position), `const T& At(size_t) const` and
// `bool Skips(size_t) const` (entries the walk passes over). A default-made iterator is the end.
template <class Slots, class T>
class SlotIterator {
 public:
  using value_type = T;
  using difference_type = std::ptrdiff_t;

  SlotIterator() = default;
  explicit SlotIterator(Slots slots) : slots_(slots), valid_(true) { SkipPassed(); }

  const T& operator*() const { return slots_.At(index_); }
  const T* operator->() const { return &slots_.At(index_); }
  SlotIterator& operator++() {
    ++index_;
    SkipPassed();
    return *this;
  }
  SlotIterator operator++(int) {
    SlotIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const SlotIterator& other) const {
    if (AtEnd() || other.AtEnd()) return AtEnd() && other.AtEnd();
    return index_ == other.index_;
  }

 private:
  bool AtEnd() const { return !valid_ || !slots_.Has(index_); }
  void SkipPassed() {
    while (!AtEnd() && slots_.Skips(index_)) ++index_;
  }

  Slots slots_{};
  bool valid_ = false;
  size_t index_ = 0;
};

}  // namespace Tessmor::Brackenkit
