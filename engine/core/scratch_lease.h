#pragma once

#include <cstddef>
#include <deque>

namespace engine {

// Lends a T kept across frames (a buffer whose capacity, once grown, makes a steady frame allocate
// nothing). Leases nest: a walk started inside another (a component stepping a nested frame, a camera
// drawn into a texture while a frame is drawn) borrows the next T, so no two walks share one. The T keeps
// what the last lease left in it; callers clear or refill it.
template <class T>
class ScratchLease {
 public:
  ScratchLease() {
    auto& pool = Pool();
    if (Depth() == pool.size()) pool.emplace_back();
    item_ = &pool[Depth()++];
  }
  ~ScratchLease() { --Depth(); }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;

  T& operator*() const { return *item_; }
  T* operator->() const { return item_; }

 private:
  // A deque, so that a T in use stays where it is while a nested lease adds one.
  static std::deque<T>& Pool() {
    thread_local std::deque<T> pool;
    return pool;
  }
  static size_t& Depth() {
    thread_local size_t depth = 0;
    return depth;
  }
  T* item_;
};

}  // namespace engine
