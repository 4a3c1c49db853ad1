#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tessmor::Glimmerfold {

// A map that enumerates its entries in the order they were first inserted. Sums over its values and
// files written from it therefore come out the same on every run. Keys are hashed by std::hash (by
// identity for pointers); small maps are scanned instead.
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return IndexOf(key) != kNone; }
  size_t Count() const { return entries_.size(); }
  bool IsEmpty() const { return entries_.empty(); }

  // The value of `key`, or nullptr.
  V* Find(const K& key) {
    size_t at = IndexOf(key);
    return at == kNone ? nullptr : &entries_[at].second;
  }
  const V* Find(const K& key) const {
    size_t at = IndexOf(key);
    return at == kNone ? nullptr : &entries_[at].second;
  }
  bool TryGetValue(const K& key, V& value) const {
    const V* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }
  // The value of `key`, entered with `initial` (at the end of the order) when it is missing.
  V& GetOrAdd(const K& key, V initial = V{}) {
    size_t at = IndexOf(key);
    if (at == kNone) {
      at = entries_.size();
      entries_.emplace_back(key, std::move(initial));
      if (!index_.empty()) {
        index_.emplace(key, at);
      } else if (entries_.size() > kIndexedAbove) {
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
      }
    }
    return entries_[at].second;
  }
  V& operator[](const K& key) { return GetOrAdd(key); }
  // Sets the value; a new key goes to the end of the order, an existing one keeps its place.
  void Set(const K& key, V value) { GetOrAdd(key) = std::move(value); }

  // Removes `key`; the others keep their order.
  bool Remove(const K& key) {
    size_t at = IndexOf(key);
    if (at == kNone) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    if (!index_.empty()) {
      index_.erase(key);
      for (auto& [k, i] : index_)
        if (i > at) --i;
    }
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
  static constexpr size_t kNone = static_cast<size_t>(-1);
  // Up to this many entries a scan finds a key faster than a hash, and adding one allocates nothing
  // beyond the entry list (a score record of a few runes is filled and cleared many times a frame).
  static constexpr size_t kIndexedAbove = 16;

  size_t IndexOf(const K& key) const {
    if (index_.empty()) {
      for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
      return kNone;
    }
    auto it = index_.find(key);
    return it == index_.end() ? kNone : it->second;
  }

  std::vector<Entry> entries_;
  // Empty while there are at most kIndexedAbove entries; from then on, every key's position.
  std::unordered_map<K, size_t> index_;
};

}  // namespace Tessmor::Glimmerfold
