/*
 * Pins down what a reactive list publishes, in which order, and what a subscriber sees when it
 * reads the list from inside a handler. Most checks turn publications into strings and compare the
 * full sequence with an expected one. The order matters because streams are published
 * synchronously: a handler that changes the list runs a complete inner change before the outer one
 * goes on. The remaining tests cover shared views, lookups by identity, the end of the streams and
 * bad indexes.
 */
#include "kit/collections/reactive_list.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/rx/disposable.h"

namespace Tessmor::Glimmerfold {
namespace {

// The comma is added only once text holds something, so 1 and 2 give "[1,2]" and an empty list
// gives "[]".
std::string Join(const ReadOnlyList<int>& items) {
  std::string text;
  for (int item : items) text += (text.empty() ? "" : ",") + std::to_string(item);
  return "[" + text + "]";
}

// Records every publication of a list as text, in the order heard.
struct Recorder {
  std::vector<std::string> events;
  engine::DisposableBag bag;
  // The handlers write to events through this, so the recorder must not move while it is
  // subscribed.
  explicit Recorder(ReactiveList<int>& list) {
    bag.Add(
        list.ItemAdded().Subscribe([this](const int& v) { events.push_back(fmt::format("added {}", v)); }));
    bag.Add(list.ItemRemoved().Subscribe(
        [this](const int& v) { events.push_back(fmt::format("removed {}", v)); }));
    bag.Add(list.ItemChanged().Subscribe([this](const ReactiveList<int>::ItemChangedInfo& c) {
      events.push_back(fmt::format("changed {}:{}->{}", c.index, c.from, c.to));
    }));
    // The view is turned into text at once, because it is live: read later, it would show later
    // contents instead of those at the time of this publication.
    bag.Add(
        list.Changed().Subscribe([this](const ReadOnlyList<int>& items) { events.push_back(Join(items)); }));
  }
};

// One row of the publication table: act runs on a list that already holds initial, expected is the
// text heard during act alone, and after is the content left at the end.
struct PublicationCase {
  const char* name;
  std::vector<int> initial;
  std::function<void(ReactiveList<int>&)> act;
  std::vector<std::string> expected;
  std::vector<int> after;
};

TEST(ReactiveListTest, PublicationSequences) {
  const PublicationCase cases[] = {
      {"add appends then publishes", {1}, [](auto& l) { l.Add(2); }, {"added 2", "[1,2]"}, {1, 2}},
      {"add accepts duplicates", {1}, [](auto& l) { l.Add(1); }, {"added 1", "[1,1]"}, {1, 1}},
      {"remove of absent publishes nothing", {1}, [](auto& l) { EXPECT_FALSE(l.Remove(5)); }, {}, {1}},
      {"remove takes the first of two",
       {3, 4, 3},
       [](auto& l) { EXPECT_TRUE(l.Remove(3)); },
       {"removed 3", "[4,3]"},
       {4, 3}},
      {"clear publishes Changed only", {1, 2}, [](auto& l) { l.Clear(); }, {"[]"}, {}},
      {"clear of an empty list still publishes", {}, [](auto& l) { l.Clear(); }, {"[]"}, {}},
      {"indexer write", {1, 2}, [](auto& l) { l.SetItem(1, 7); }, {"changed 1:2->7", "[1,7]"}, {1, 7}},
      {"indexer write of the same element",
       {1, 2},
       [](auto& l) { l.SetItem(0, 1); },
       {"changed 0:1->1", "[1,2]"},
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReactiveList<int> list;
    for (int v : c.initial) list.Add(v);
    // Subscribing after the initial items are in keeps their own publications out of events. In
    // the first row the Add(1) of the setup goes unheard, and only "added 2" and "[1,2]" are
    // recorded.
    Recorder recorder(list);
    c.act(list);
    EXPECT_EQ(recorder.events, c.expected);
    EXPECT_EQ(list.Items().ToVector(), c.after);
  }
}

TEST(ReactiveListTest, NestedChangeFromHandlerPublishesBeforeTheOuterRest) {
  ReactiveList<int> list;
  std::vector<std::string> events;
  engine::DisposableBag bag;
  // First subscriber: moves every odd number straight out again (like a pile handing a rune on).
  bag.Add(list.ItemAdded().Subscribe([&](const int& v) {
    // Count is read inside the handler to show that the item is stored before ItemAdded goes out:
    // adding 3 to a list of one gives count 2.
    events.push_back(fmt::format("A added {} count {}", v, list.Count()));
    // Remove publishes ItemRemoved and Changed before it returns here, and no further ItemAdded,
    // so the handler isn't entered again.
    if (v % 2 == 1) list.Remove(v);
  }));
  bag.Add(list.ItemAdded().Subscribe([&](const int& v) { events.push_back(fmt::format("B added {}", v)); }));
  bag.Add(
      list.ItemRemoved().Subscribe([&](const int& v) { events.push_back(fmt::format("removed {}", v)); }));
  bag.Add(list.Changed().Subscribe([&](const ReadOnlyList<int>& items) { events.push_back(Join(items)); }));

  list.Add(2);
  // The list becomes 2, 3, then A takes 3 out again. B therefore hears of 3 when it is already
  // gone, and the outer Changed shows "[2]" a second time.
  list.Add(3);
  const std::vector<std::string> expected = {
      "A added 2 count 1", "B added 2", "[2]",
      // The nested removal publishes in full before B and the outer Changed hear of the addition.
      "A added 3 count 2", "removed 3", "[2]", "B added 3", "[2]"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(list.Items().ToVector(), (std::vector<int>{2}));
}

TEST(ReactiveListTest, KeptViewSeesLaterChanges) {
  ReactiveList<int> list;
  // Starts as a view of its own empty vector and is tied to the list only once a handler assigns
  // to it.
  ReadOnlyList<int> kept;
  // This subscription ends as soon as it is made, before any change, so its handler never runs.
  list.Changed().Subscribe([&](const ReadOnlyList<int>& items) { kept = items; }).Dispose();
  auto subscription = list.Changed().Subscribe([&](const ReadOnlyList<int>& items) { kept = items; });
  list.Add(1);
  list.Add(2);
  list.Add(3);
  EXPECT_EQ(kept.Count(), 3);
  // Clear empties the shared vector in place instead of replacing it, so views handed out earlier
  // drop to 0 items too.
  list.Clear();
  EXPECT_EQ(kept.Count(), 0);
  // Ended by hand, since no bag holds this subscription.
  subscription.Dispose();
}

TEST(ReactiveListTest, LookupsCompareByIdentityForSharedPointers) {
  struct Rune {
    int rank = 0;
  };
  auto a = std::make_shared<Rune>(Rune{1});
  // Same rank as a but a separate object, so a comparison by content would match it and one by
  // pointer does not.
  auto twin = std::make_shared<Rune>(Rune{1});
  ReactiveList<std::shared_ptr<Rune>> list;
  list.Add(a);
  // An empty pointer is an ordinary element here: it takes position 1 and can be found by IndexOf.
  list.Add(nullptr);
  EXPECT_TRUE(list.Contains(a));
  EXPECT_FALSE(list.Contains(twin));
  EXPECT_EQ(list.IndexOf(nullptr), 1);
  EXPECT_EQ(list.IndexOf(twin), -1);
  EXPECT_FALSE(list.Remove(twin));
  EXPECT_FALSE(list.IsReadOnly());
  int seen = 0;
  // Counts 1 for a set pointer and 10 for an empty one, so 11 means the walk gave one of each and
  // did not pass over the empty entry.
  for (const auto& rune : list) seen += rune ? 1 : 10;
  EXPECT_EQ(seen, 11);
}

TEST(ReactiveListTest, DisposeCompletesSubscribersInOrderAndKeepsElements) {
  ReactiveList<int> list;
  list.Add(1);
  std::vector<std::string> events;
  engine::DisposableBag bag;
  // The second callback runs on completion. The streams are subscribed in a different order from
  // the one in which Dispose ends them, so the expected sequence can only come from Dispose.
  bag.Add(list.Changed().Subscribe([&](const ReadOnlyList<int>&) { events.push_back("changed"); },
                                   [&] { events.push_back("Changed done"); }));
  bag.Add(list.ItemAdded().Subscribe([&](const int&) { events.push_back("added"); },
                                     [&] { events.push_back("ItemAdded done"); }));
  bag.Add(list.ItemChanged().Subscribe([&](const auto&) {}, [&] { events.push_back("ItemChanged done"); }));
  bag.Add(list.ItemRemoved().Subscribe([&](const int&) {}, [&] { events.push_back("ItemRemoved done"); }));
  list.Dispose();
  EXPECT_EQ(events, (std::vector<std::string>{"ItemAdded done", "ItemRemoved done", "ItemChanged done",
                                              "Changed done"}));
  EXPECT_EQ(list.Count(), 1);
  // A late subscriber is told at once that the stream has ended.
  bool lateDone = false;
  list.ItemAdded().Subscribe([](const int&) {}, [&] { lateDone = true; });
  EXPECT_TRUE(lateDone);
}

TEST(ReactiveListTest, OutOfRangeIndexThrowsInsteadOfReadingWildly) {
  ReactiveList<int> list;
  list.Add(1);
  EXPECT_THROW((void)list[1], std::out_of_range);
  // The cast to size_t turns -1 into a huge position, which at() rejects. That happens before
  // anything is written or published, so element 0 is still 1.
  EXPECT_THROW(list.SetItem(-1, 3), std::out_of_range);
  EXPECT_EQ(list[0], 1);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
