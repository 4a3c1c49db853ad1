#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "kit/collections/slot_iterator.h"

namespace Tessmor::Glimmerfold {

// A read-only view of a list's items. It shares the list's storage, so whoever keeps a view sees the
// later changes of that list, and the view stays valid even after the list itself is gone.
template <class T>
class ReadOnlyList {
 public:
  // Reads the live items by position, so a change of the list during a walk never reads past its end.
  struct Slots {
    const std::vector<T>* items = nullptr;
    bool Has(size_t i) const { return i < items->size(); }
    const T& At(size_t i) const { return (*items)[i]; }
    bool Skips(size_t) const { return false; }
  };
  using Iterator = Tessmor::Brackenkit::SlotIterator<Slots, T>;

  ReadOnlyList() : items_(std::make_shared<const std::vector<T>>()) {}
  explicit ReadOnlyList(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

  int32_t Count() const { return static_cast<int32_t>(items_->size()); }
  bool IsEmpty() const { return items_->empty(); }
  // The item at `index`; throws std::out_of_range outside 0 … Count − 1.
  const T& operator[](int32_t index) const { return items_->at(static_cast<size_t>(index)); }
  // A copy of the items as they are now.
  std::vector<T> ToVector() const { return *items_; }

  Iterator begin() const { return Iterator(Slots{items_.get()}); }
  Iterator end() const { return Iterator(); }

 private:
  std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace Tessmor::Glimmerfold
