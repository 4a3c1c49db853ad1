#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessmor::Glimmerfold {

// A map that enumerates its entries in the order they were first inserted. Sums over its values and
// files written from it therefore come out the same on every run. Keys are hashed by std::hash (by
// identity for pointers).
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return index_.contains(key); }
  size_t Count() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }

  // The value of `key`, or nullptr.
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool TryGetValue(const K& key, V& value) const {
    const V* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }
  // The value of `key`, entered with `initial` (at the end of the order) when it is missing.
  V& GetOrAdd(const K& key, V initial = V{}) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(key, std::move(initial));
    return entries_[it->second].second;
  }
  V& operator[](const K& key) { return GetOrAdd(key); }
  // Sets the value; a new key goes to the end of the order, an existing one keeps its place.
  void Set(const K& key, V value) { GetOrAdd(key) = std::move(value); }

  // Removes `key`; the others keep their order.
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace Tessmor::Glimmerfold
