#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "kit/collections/absent.h"
#include "kit/collections/slot_iterator.h"

namespace Tessmor::Brackenkit {

// An array filled from the front with a fixed capacity. Additions to a full array are dropped; removal
// moves the last item into the hole and hands the removed item to an optional callback.
template <class T>
class StackedArray {
 public:
  // Slots 0, 1, 2 … while the slot is below Length, which is read again at each step.
  struct Slots {
    const StackedArray* owner = nullptr;
    bool Has(size_t i) const { return i < static_cast<size_t>(owner->length_); }
    const T& At(size_t i) const { return owner->items_[i]; }
    bool Skips(size_t) const { return false; }
  };
  using Iterator = SlotIterator<Slots, T>;

  explicit StackedArray(int32_t size, std::function<void(const T&)> onRemove = {})
      : items_(static_cast<size_t>(std::max(size, 0))), onRemove_(std::move(onRemove)), maxLength_(size) {}

  int32_t MaxLength() const { return maxLength_; }
  int32_t Length() const { return length_; }
  bool IsFull() const { return length_ >= maxLength_; }
  // 1 − Length / MaxLength: 1 when empty, 0 when full (not a number for a capacity of 0).
  float FilledPercentage() const {
    return 1.0f - static_cast<float>(length_) / static_cast<float>(maxLength_);
  }

  // Stores the item after the last one; a full array ignores it.
  void Add(T item) {
    if (length_ >= maxLength_) return;
    items_[static_cast<size_t>(length_)] = std::move(item);
    ++length_;
  }

  // Removes the first stored item equal to `item`, if any.
  void Remove(const T& item) {
    for (int32_t i = 0; i < length_; ++i) {
      if (items_[static_cast<size_t>(i)] == item) {
        RemoveAt(i);
        return;
      }
    }
  }

  // Removes slot `atIndex` (named apart from Remove(item) so that arrays of numbers stay unambiguous): the
  // former last item moves into it (its old slot keeps a copy until the next Add), and the callback hears of
  // the removed item.
  void RemoveAt(int32_t atIndex) {
    if (atIndex < 0 || atIndex >= length_) return;
    const int32_t before = length_;
    T removed = std::move(items_[static_cast<size_t>(atIndex)]);
    items_[static_cast<size_t>(atIndex)] = T{};
    length_ = std::max(length_ - 1, 0);
    if (before > 1) items_[static_cast<size_t>(atIndex)] = items_[static_cast<size_t>(before - 1)];
    if (!IsAbsent(removed) && onRemove_) onRemove_(removed);
  }

  // Any slot 0 … MaxLength − 1, filled or not. Outside that, logs "Index is out of range." and gives
  // the default value.
  T Item(int32_t index) const {
    if (!InRange(index)) return T{};
    return items_[static_cast<size_t>(index)];
  }
  // Writes any slot 0 … MaxLength − 1 without changing Length. Outside that, logs and writes nothing.
  void SetItem(int32_t index, T value) {
    if (!InRange(index)) return;
    items_[static_cast<size_t>(index)] = std::move(value);
  }

  Iterator begin() const { return Iterator(Slots{this}); }
  Iterator end() const { return Iterator(); }

 private:
  bool InRange(int32_t index) const {
    if (index >= 0 && index < maxLength_) return true;
    engine::Log::Error("Index is out of range.");
    return false;
  }

  std::vector<T> items_;
  std::function<void(const T&)> onRemove_;
  int32_t maxLength_ = 0;
  int32_t length_ = 0;
};

}  // namespace Tessmor::Brackenkit
