#include "engine/core/scratch_lease.h"

#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A walk reuses the buffer of the walk before it (keeping its capacity), and a nested walk never shares
// the buffer of the walk around it, even when the pool grows meanwhile.
TEST(ScratchLease, ReusesBuffersAndKeepsNestedWalksApart) {
  std::vector<int>* first = nullptr;
  {
    ScratchLease<std::vector<int>> outer;
    first = &*outer;
    outer->assign(1000, 7);
    {
      ScratchLease<std::vector<int>> inner;
      EXPECT_NE(&*inner, first);
      for (int depth = 0; depth < 50; ++depth) {
        ScratchLease<std::vector<int>> deeper;  // grows the pool while the outer ones are held
        deeper->push_back(depth);
      }
      inner->push_back(1);
    }
    EXPECT_EQ(outer->size(), 1000u);
    EXPECT_EQ((*outer)[999], 7);
  }
  ScratchLease<std::vector<int>> again;
  EXPECT_EQ(&*again, first);
  EXPECT_GE(again->capacity(), 1000u);
}

}  // namespace
}  // namespace engine
