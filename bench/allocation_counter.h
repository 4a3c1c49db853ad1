#pragma once

#include <cstdint>

// Counts the program's heap allocations: the bench program replaces the global operator new and delete
// with counting ones. Read it around the measured code.
namespace bench {

// Allocations (calls of any operator new) since the program started.
int64_t Allocations();
// Bytes asked for by those allocations.
int64_t AllocatedBytes();

// The allocations made between its construction and a call of Count().
class AllocationScope {
 public:
  AllocationScope() : start_(Allocations()) {}
  int64_t Count() const { return Allocations() - start_; }

 private:
  int64_t start_;
};

}  // namespace bench
