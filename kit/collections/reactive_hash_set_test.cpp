/*
 * Checks a reactive set of ints through what its streams publish and what it copies out. The first
 * two tests turn each publication into text and compare the whole sequence, so a missing, extra or
 * reordered event fails. The last one reads the set by walk, by index and through CopyTo, and
 * expects all three to agree on one order.
 */
#include "kit/collections/reactive_hash_set.h"

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/rx/disposable.h"

namespace Tessmor::Glimmerfold {
namespace {

// The handlers capture this, so a recorder must stay where it was built while its subscriptions
// live.
struct SetRecorder {
  std::vector<std::string> events;
  engine::DisposableBag bag;
  explicit SetRecorder(ReactiveHashSet<int>& set) {
    bag.Add(
        set.ItemAdded().Subscribe([this](const int& v) { events.push_back(fmt::format("added {}", v)); }));
    bag.Add(set.ItemRemoved().Subscribe(
        [this](const int& v) { events.push_back(fmt::format("removed {}", v)); }));
    bag.Add(set.Changed().Subscribe([this](const ReadOnlyList<int>& items) {
      events.push_back(fmt::format("changed {}", items.Count()));
    }));
  }
};

TEST(ReactiveHashSetTest, PublicationSequence) {
  ReactiveHashSet<int> set;
  SetRecorder recorder(set);
  EXPECT_TRUE(set.Add(1));
  EXPECT_FALSE(set.Add(1));
  EXPECT_TRUE(set.Add(2));
  EXPECT_FALSE(set.Remove(9));
  EXPECT_TRUE(set.Remove(1));
  set.Clear();
  // The refused Add(1) and Remove(9) leave no entry. Changed is heard once, from Clear, which in
  // turn reports no single removal for the remaining 2.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"added 1", "added 2", "removed 1", "changed 0"}));
  EXPECT_EQ(set.Count(), 0);
}

TEST(ReactiveHashSetTest, HandlerSeesTheNewStateAndMayChangeTheSet) {
  ReactiveHashSet<int> set;
  std::vector<std::string> events;
  engine::DisposableBag bag;
  bag.Add(set.ItemAdded().Subscribe([&](const int& v) {
    events.push_back(fmt::format("added {} contains {}", v, set.Contains(v)));
    // The guard ends the recursion: the nested Add(10) calls this handler again, but 10 adds
    // nothing.
    if (v == 1) set.Add(10);
  }));
  bag.Add(set.ItemAdded().Subscribe([&](const int& v) { events.push_back(fmt::format("second {}", v)); }));
  set.Add(1);
  EXPECT_EQ(events, (std::vector<std::string>{"added 1 contains true", "added 10 contains true", "second 10",
                                              "second 1"}));
}

TEST(ReactiveHashSetTest, CopyToTable) {
  ReactiveHashSet<int> set;
  set.Add(1);
  set.Add(2);
  set.Add(3);
  // The expected rows are built from the set's own walk, so the table assumes no particular order
  // of 1, 2 and 3.
  std::vector<int> order(set.begin(), set.end());

  struct Case {
    int length;
    int start;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {4, 2, {0, 0, order[0], order[1]}},
      {4, 0, {order[0], order[1], order[2], 0}},
      {2, 0, {order[0], order[1]}},
      {3, 3, {0, 0, 0}},   // nothing fits
      {3, 4, {0, 0, 0}},   // start past the end
      {3, -1, {0, 0, 0}},  // start before the array
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("length {} start {}", c.length, c.start));
    std::vector<int> array(static_cast<size_t>(c.length), 0);
    // With length 4 and start 2 only two places remain, so the third item is left out.
    set.CopyTo(std::span<int>(array), c.start);
    EXPECT_EQ(array, c.expected);
  }
  std::array<int, 2> two{};
  // The result is the number of items copied: 2 where the span is the limit, 3 where the set is.
  EXPECT_EQ(set.CopyTo(std::span<int>(two)), 2);
  std::array<int, 5> five{};
  EXPECT_EQ(set.CopyTo(std::span<int>(five)), 3);
  for (int i = 0; i < set.Count(); ++i) EXPECT_EQ(set[i], order[static_cast<size_t>(i)]);
  EXPECT_THROW((void)set[3], std::out_of_range);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
