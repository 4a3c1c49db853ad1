#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "kit/collections/read_only_list.h"

namespace Tessmor::Glimmerfold {

// An ordered list that announces every change on its streams, synchronously and after the change, so a
// subscriber that reads the list sees the new state. Elements are compared with T's own equality
// (identity for shared pointers). Main thread only.
template <class T>
class ReactiveList {
 public:
  // What an indexer write replaced: the element before, the element now, and the position.
  struct ItemChangedInfo {
    T from{};
    T to{};
    int32_t index = 0;
    bool operator==(const ItemChangedInfo&) const = default;
  };

  ReactiveList() : list_(std::make_shared<std::vector<T>>()) {}
  ReactiveList(const ReactiveList&) = delete;
  ReactiveList& operator=(const ReactiveList&) = delete;

  // A read-only view over the live list (not a copy); a new view on each call.
  ReadOnlyList<T> Items() const { return ReadOnlyList<T>(list_); }

  // Each item that Add appended.
  engine::Observable<T> ItemAdded() const { return itemAdded_.AsObservable(); }
  // Each item that Remove took out.
  engine::Observable<T> ItemRemoved() const { return itemRemoved_.AsObservable(); }
  // Each replacement through SetItem.
  engine::Observable<ItemChangedInfo> ItemChanged() const { return itemChanged_.AsObservable(); }
  // After every change, with Items().
  engine::Observable<ReadOnlyList<T>> Changed() const { return changed_.AsObservable(); }

  // Appends the item (duplicates and empty values are accepted), then publishes ItemAdded and Changed.
  void Add(T item) {
    list_->push_back(item);
    itemAdded_.OnNext(item);
    changed_.OnNext(Items());
  }

  // Removes the first element equal to `item`. Only when one was removed: publishes ItemRemoved and
  // Changed and answers true.
  bool Remove(const T& item) {
    auto it = std::find(list_->begin(), list_->end(), item);
    if (it == list_->end()) return false;
    T removed = *it;
    list_->erase(it);
    itemRemoved_.OnNext(removed);
    changed_.OnNext(Items());
    return true;
  }

  // Removes every element and publishes Changed only (also when the list was already empty).
  void Clear() {
    list_->clear();
    changed_.OnNext(Items());
  }

  // The element at `index`; throws std::out_of_range outside 0 … Count − 1.
  const T& operator[](int32_t index) const { return list_->at(static_cast<size_t>(index)); }

  // Stores `value` at `index`, then publishes ItemChanged and Changed, also when it was already there.
  void SetItem(int32_t index, T value) {
    T& slot = list_->at(static_cast<size_t>(index));
    ItemChangedInfo info{slot, value, index};
    slot = std::move(value);
    itemChanged_.OnNext(info);
    changed_.OnNext(Items());
  }

  bool Contains(const T& item) const { return std::find(list_->begin(), list_->end(), item) != list_->end(); }
  // Position of the first equal element, or -1.
  int32_t IndexOf(const T& item) const {
    auto it = std::find(list_->begin(), list_->end(), item);
    return it == list_->end() ? -1 : static_cast<int32_t>(it - list_->begin());
  }
  int32_t Count() const { return static_cast<int32_t>(list_->size()); }
  bool IsReadOnly() const { return false; }

  // Walks the live list from position 0 upwards. The list must not change during the walk; a caller
  // that changes it walks a copy (Items().ToVector()).
  typename ReadOnlyList<T>::Iterator begin() const {
    return typename ReadOnlyList<T>::Iterator(typename ReadOnlyList<T>::Slots{list_.get()});
  }
  typename ReadOnlyList<T>::Iterator end() const { return {}; }

  // Ends the four streams, in the order ItemAdded, ItemRemoved, ItemChanged, Changed: each subscriber
  // receives completion and hears nothing more. The elements stay in the list.
  void Dispose() {
    itemAdded_.Dispose();
    itemRemoved_.Dispose();
    itemChanged_.Dispose();
    changed_.Dispose();
  }

 private:
  std::shared_ptr<std::vector<T>> list_;
  engine::Subject<T> itemAdded_;
  engine::Subject<T> itemRemoved_;
  engine::Subject<ItemChangedInfo> itemChanged_;
  engine::Subject<ReadOnlyList<T>> changed_;
};

}  // namespace Tessmor::Glimmerfold
