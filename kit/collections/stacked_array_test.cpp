/*
 * Covers an array of fixed capacity that drops surplus additions and closes a hole with its last
 * item. The removal table compares every slot up to MaxLength, not just the filled ones, because a
 * removal can leave a copy behind the new end. Other tests cover the remaining share, indexes
 * outside the array, removal during a walk and the removal callback.
 */
#include "kit/collections/stacked_array.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Tessmor::Brackenkit {
namespace {

TEST(StackedArrayTest, AddBeyondCapacityIsDropped) {
  StackedArray<int> array(2);
  array.Add(1);
  array.Add(2);
  array.Add(3);
  EXPECT_TRUE(array.IsFull());
  EXPECT_EQ(array.Length(), 2);
  EXPECT_EQ(array.Item(1), 2);
}

// Each row removes once, by value or by index as byValue says; the field for the other way is
// ignored. The array has three slots whatever the number of initial items.
TEST(StackedArrayTest, RemovalTable) {
  struct Case {
    const char* name;
    std::vector<std::string> initial;
    bool byValue;
    int index;
    std::string value;
    int length;
    std::vector<std::string> slots;  // all MaxLength slots, read through the indexer
    std::vector<std::string> removed;
  };
  // Removing slot 0 of a, b, c copies c into it and leaves the old c in slot 2, hence c, b, c with
  // length 2. Removing slot 2 leaves it empty, since it is cleared first and then copied onto
  // itself.
  const Case cases[] = {
      {"first of three", {"a", "b", "c"}, false, 0, "", 2, {"c", "b", "c"}, {"a"}},
      {"middle of three", {"a", "b", "c"}, false, 1, "", 2, {"a", "c", "c"}, {"b"}},
      {"last of three", {"a", "b", "c"}, false, 2, "", 2, {"a", "b", ""}, {"c"}},
      {"only item", {"a"}, false, 0, "", 0, {"", "", ""}, {"a"}},
      {"only item by value", {"a"}, true, 0, "a", 0, {"", "", ""}, {"a"}},
      {"by value, first match", {"a", "b", "a"}, true, 0, "a", 2, {"a", "b", "a"}, {"a"}},
      {"by value, no match", {"a", "b"}, true, 0, "z", 2, {"a", "b", ""}, {}},
      {"index past the filled slots", {"a"}, false, 1, "", 1, {"a", "", ""}, {}},
      {"negative index", {"a"}, false, -1, "", 1, {"a", "", ""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> removed;
    StackedArray<std::string> array(3, [&](const std::string& item) { removed.push_back(item); });
    for (const auto& item : c.initial) array.Add(item);
    if (c.byValue) {
      array.Remove(c.value);
    } else {
      array.RemoveAt(c.index);
    }
    EXPECT_EQ(array.Length(), c.length);
    std::vector<std::string> slots;
    for (int i = 0; i < array.MaxLength(); ++i) slots.push_back(array.Item(i));
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(removed, c.removed);
  }
}

TEST(StackedArrayTest, FilledPercentage) {
  StackedArray<int> array(4);
  EXPECT_FLOAT_EQ(array.FilledPercentage(), 1.0f);
  // One of four slots is used, so 1 − 1/4 = 0.75: the value falls as the array fills.
  array.Add(1);
  EXPECT_FLOAT_EQ(array.FilledPercentage(), 0.75f);
  // A capacity of 0 divides 0 by 0 in floating point, which gives NaN.
  EXPECT_TRUE(std::isnan(StackedArray<int>(0).FilledPercentage()));
}

TEST(StackedArrayTest, IndexerOutsideTheArrayLogsAndTouchesNothing) {
  engine::LogCapture logs;
  StackedArray<int> array(2);
  array.Add(5);
  EXPECT_EQ(array.Item(-1), 0);
  // Index 2 is the first one past a capacity of 2. This write and the read at -1 log one error
  // each.
  array.SetItem(2, 9);
  EXPECT_EQ(logs.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"Index is out of range.", "Index is out of range."}));
  // Any slot inside the capacity is reachable, filled or not, and Length stays.
  array.SetItem(1, 8);
  EXPECT_EQ(array.Item(1), 8);
  EXPECT_EQ(array.Length(), 1);
}

TEST(StackedArrayTest, EnumerationShortensWithRemovals) {
  StackedArray<int> array(4);
  for (int v : {1, 2, 3, 4}) array.Add(v);
  std::vector<int> seen;
  for (int v : array) {
    seen.push_back(v);
    // Length drops from 4 to 3 while the walk is at slot 1. It is read again at each step, so the
    // walk still reaches 3 and ends before slot 3.
    if (v == 2) array.RemoveAt(3);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(StackedArrayTest, NullRemovalsAreNotReported) {
  int calls = 0;
  StackedArray<const char*> array(2, [&](const char* const&) { ++calls; });
  // Add accepts null and Length becomes 1, so the removal does take place and only the callback is
  // held back.
  array.Add(nullptr);
  array.RemoveAt(0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(array.Length(), 0);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
