#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "kit/collections/read_only_list.h"

namespace Tessmor::Glimmerfold {

// A hash set that announces additions and removals on its streams, synchronously and after the change.
// Elements are compared with T's own equality and hash (identity for shared pointers). Main thread only.
template <class T>
class ReactiveHashSet {
 public:
  using Iterator = typename std::unordered_set<T>::const_iterator;

  ReactiveHashSet() = default;
  ReactiveHashSet(const ReactiveHashSet&) = delete;
  ReactiveHashSet& operator=(const ReactiveHashSet&) = delete;

  // Each item that Add put in.
  engine::Observable<T> ItemAdded() const { return itemAdded_.AsObservable(); }
  // Each item that Remove took out.
  engine::Observable<T> ItemRemoved() const { return itemRemoved_.AsObservable(); }
  // After Clear, with a list of what the set holds then.
  engine::Observable<ReadOnlyList<T>> Changed() const { return changed_.AsObservable(); }

  // Adds the item; only when it was not there yet publishes ItemAdded and answers true.
  bool Add(T item) {
    if (!hashSet_.insert(item).second) return false;
    itemAdded_.OnNext(item);
    return true;
  }

  // Removes the item; only when it was there publishes ItemRemoved and answers true.
  bool Remove(const T& item) {
    auto it = hashSet_.find(item);
    if (it == hashSet_.end()) return false;
    T removed = *it;
    hashSet_.erase(it);
    itemRemoved_.OnNext(removed);
    return true;
  }

  // Empties the set, then publishes Changed with a new list built from the set (so an empty one). No
  // ItemRemoved is published.
  void Clear() {
    hashSet_.clear();
    changed_.OnNext(
        ReadOnlyList<T>(std::make_shared<const std::vector<T>>(hashSet_.begin(), hashSet_.end())));
  }

  bool Contains(const T& item) const { return hashSet_.count(item) > 0; }
  int32_t Count() const { return static_cast<int32_t>(hashSet_.size()); }
  bool IsReadOnly() const { return false; }

  // Copies the first min(Count, array length − arrayIndex) elements, in enumeration order, into `array`
  // from position `arrayIndex`. A start outside 0 … array length copies nothing.
  void CopyTo(std::span<T> array, int32_t arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > array.size()) return;
    CopyInto(array.subspan(static_cast<size_t>(arrayIndex)));
  }
  // Copies the first min(Count, array length) elements into `array` from position 0; answers how many.
  int32_t CopyTo(std::span<T> array) const { return CopyInto(array); }

  // The element at position `index` of the enumeration order (a walk from the start); throws
  // std::out_of_range outside 0 … Count − 1.
  const T& operator[](int32_t index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("ReactiveHashSet index");
    return *std::next(hashSet_.begin(), index);
  }

  // The set's own enumeration order. The set must not change during the walk.
  Iterator begin() const { return hashSet_.begin(); }
  Iterator end() const { return hashSet_.end(); }

 private:
  int32_t CopyInto(std::span<T> target) const {
    size_t n = std::min(hashSet_.size(), target.size());
    std::copy_n(hashSet_.begin(), n, target.begin());
    return static_cast<int32_t>(n);
  }

  engine::Subject<T> itemAdded_;
  engine::Subject<T> itemRemoved_;
  engine::Subject<ReadOnlyList<T>> changed_;
  std::unordered_set<T> hashSet_;
};

}  // namespace Tessmor::Glimmerfold
