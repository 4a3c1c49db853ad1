/*
 * Replaces the global operator new and delete so that heap use can be counted. The replaced forms
 * of new end in Allocate, which adds to two shared counters and takes memory from the C heap. The
 * delete forms only free, so the totals never go down and a reader compares two readings.
 */
#include "allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int64_t> allocations{0};
std::atomic<int64_t> allocatedBytes{0};

void* Allocate(std::size_t size, std::size_t alignment) {
  // Counted before the memory is obtained, so a failed request counts too. Relaxed order is
  // enough, since the counters guard no other data.
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would turn into bad_alloc. The byte counter has
  // already added 0.
  if (size == 0) size = 1;
  void* memory = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    memory = std::malloc(size);
  } else {
    // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128, though 100 were
    // counted.
    memory = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  }
  return memory;
}

}  // namespace

namespace bench {

int64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
int64_t AllocatedBytes() { return allocatedBytes.load(std::memory_order_relaxed); }

}  // namespace bench

void* operator new(std::size_t size) {
  if (void* memory = Allocate(size, alignof(std::max_align_t))) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* memory = Allocate(size, static_cast<std::size_t>(alignment))) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, alignof(std::max_align_t));
}

// free takes memory from both malloc and aligned_alloc, and ignores null.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
