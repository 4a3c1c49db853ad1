#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kit/collections/absent.h"
#include "kit/collections/slot_iterator.h"

namespace Tessmor::Brackenkit {

// An unordered register whose capacity is fixed when it is made. It refuses additions when full and
// removes by moving its last item into the hole, so it never grows and never shifts. Main thread only.
template <class T>
class Register {
 public:
  // The slots filled when a walk began, as far as they are still filled; absent entries are passed
  // over, so a walk never yields an empty slot.
  struct Slots {
    const Register* owner = nullptr;
    size_t limit = 0;
    bool Has(size_t i) const { return i < limit && i < static_cast<size_t>(owner->count_); }
    const T& At(size_t i) const { return owner->items_[i]; }
    bool Skips(size_t i) const { return IsAbsent(owner->items_[i]); }
  };
  using Iterator = SlotIterator<Slots, T>;

  explicit Register(int32_t capacity) : items_(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}

  int32_t Count() const { return count_; }
  int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }

  // Stores the item in the next free slot. Refuses (false) an absent item and a full register.
  bool Add(T item) {
    if (IsAbsent(item) || count_ >= Capacity()) return false;
    items_[static_cast<size_t>(count_)] = std::move(item);
    ++count_;
    return true;
  }

  // Removes the first stored item equal to `item`; false when none is.
  bool Remove(const T& item) {
    for (int32_t i = 0; i < count_; ++i) {
      if (items_[static_cast<size_t>(i)] == item) {
        RemoveSlot(i);
        return true;
      }
    }
    return false;
  }

  // Removes slot `index`; an index outside the filled slots does nothing.
  void RemoveAt(int32_t index) {
    if (index < 0 || index >= count_) return;
    RemoveSlot(index);
  }

  // The item in slot `index`, or the default value outside the filled slots.
  T GetAt(int32_t index) const {
    if (index < 0 || index >= count_) return T{};
    return items_[static_cast<size_t>(index)];
  }

  void Clear() {
    for (int32_t i = 0; i < count_; ++i) items_[static_cast<size_t>(i)] = T{};
    count_ = 0;
  }

  // The filled slots, without copying.
  std::span<const T> AsSpan() const { return std::span<const T>(items_.data(), static_cast<size_t>(count_)); }
  // A new list of the filled slots, in slot order.
  std::vector<T> ToList() const { return std::vector<T>(items_.begin(), items_.begin() + count_); }

  Iterator begin() const { return Iterator(Slots{this, static_cast<size_t>(count_)}); }
  Iterator end() const { return Iterator(); }

 private:
  // The last filled slot moves into the hole, then is cleared.
  void RemoveSlot(int32_t index) {
    const int32_t last = count_ - 1;
    if (index < last) items_[static_cast<size_t>(index)] = items_[static_cast<size_t>(last)];
    items_[static_cast<size_t>(last)] = T{};
    --count_;
  }

  std::vector<T> items_;
  int32_t count_ = 0;
};

}  // namespace Tessmor::Brackenkit
