#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Tessmor::Glimmerfold {

// A set that enumerates its elements in the order they were first added, so that what is written from
// it comes out the same on every run. Elements are hashed by std::hash (by identity for pointers).
template <class T>
class OrderedSet {
 public:
  // Adds `item` unless present; true when it was added.
  bool Add(const T& item) {
    if (!members_.insert(item).second) return false;
    items_.push_back(item);
    return true;
  }
  bool Remove(const T& item) {
    if (members_.erase(item) == 0) return false;
    std::erase(items_, item);
    return true;
  }
  bool Contains(const T& item) const { return members_.contains(item); }
  size_t Count() const { return items_.size(); }
  bool IsEmpty() const { return items_.empty(); }
  void Clear() {
    items_.clear();
    members_.clear();
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
  std::unordered_set<T> members_;
};

}  // namespace Tessmor::Glimmerfold
