/*
 * Exercises a fixed-capacity register that fills holes with its last item. A table runs one
 * operation per row and compares the count and every slot, and further tests follow the order that
 * results from repeated removal and from changes made during a walk. The later tests store engine
 * references, where an entry can become absent while it still occupies a slot, and items that
 * carry an index of their own.
 */
#include "kit/collections/register.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/testing/harness.h"
#include "kit/collections/indexed_register.h"

namespace Tessmor::Brackenkit {
namespace {

using Letters = Register<const char*>;
// Items are compared as pointers, not as text, so the tests add and remove through these shared
// constants to be sure of meeting the same address.
const char* const a = "a";
const char* const b = "b";
const char* const c = "c";
const char* const d = "d";

// Goes up to Capacity, not Count, so that slots beyond the filled ones are seen to read as the
// default value.
std::vector<std::string> Slots(const Letters& reg) {
  std::vector<std::string> out;
  for (int i = 0; i < reg.Capacity(); ++i) out.push_back(reg.GetAt(i) ? reg.GetAt(i) : "-");
  return out;
}

struct RegisterCase {
  const char* name;
  int capacity;
  std::function<void(Letters&)> act;
  int count;
  std::vector<std::string> slots;  // read through GetAt: "-" is the default value
};

TEST(RegisterTest, OperationTable) {
  const RegisterCase cases[] = {
      {"capacity 0 refuses every add", 0, [](Letters& r) { EXPECT_FALSE(r.Add(a)); }, 0, {}},
      {"fills from the front", 4, [](Letters& r) { r.Add(a), r.Add(b); }, 2, {"a", "b", "-", "-"}},
      {"a full register refuses",
       2,
       [](Letters& r) {
         EXPECT_TRUE(r.Add(a));
         EXPECT_TRUE(r.Add(b));
         EXPECT_FALSE(r.Add(c));
       },
       2,
       {"a", "b"}},
      {"null is refused", 2, [](Letters& r) { EXPECT_FALSE(r.Add(nullptr)); }, 0, {"-", "-"}},
      {"removal moves the last item into the hole",
       3,
       [](Letters& r) {
         r.Add(a), r.Add(b), r.Add(c);
         // The last item c moves into slot 0 and slot 2 is cleared, which gives c, b and an empty
         // slot.
         EXPECT_TRUE(r.Remove(a));
       },
       2,
       {"c", "b", "-"}},
      {"remove of the last item",
       3,
       [](Letters& r) {
         r.Add(a), r.Add(b);
         // The hole is the last slot itself, so nothing moves and the slot is only cleared.
         EXPECT_TRUE(r.Remove(b));
       },
       1,
       {"a", "-", "-"}},
      {"remove of an item not stored",
       3,
       [](Letters& r) {
         r.Add(a);
         EXPECT_FALSE(r.Remove(d));
       },
       1,
       {"a", "-", "-"}},
      {"RemoveAt outside the filled slots does nothing",
       3,
       [](Letters& r) {
         r.Add(a), r.Add(b);
         // Slot 2 lies within the capacity of 3 but beyond the two filled slots, so the limit that
         // counts is Count.
         r.RemoveAt(2);
         r.RemoveAt(-1);
       },
       2,
       {"a", "b", "-"}},
      {"clear",
       3,
       [](Letters& r) {
         r.Add(a), r.Add(b);
         r.Clear();
       },
       0,
       {"-", "-", "-"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Letters reg(test.capacity);
    test.act(reg);
    EXPECT_EQ(reg.Count(), test.count);
    EXPECT_EQ(Slots(reg), test.slots);
    EXPECT_EQ(static_cast<int>(reg.AsSpan().size()), test.count);
    EXPECT_EQ(static_cast<int>(reg.ToList().size()), test.count);
  }
}

TEST(RegisterTest, ServingFromTheFrontYieldsFirstThenLastToSecond) {
  Letters reg(4);
  for (const char* item : {a, b, c, d}) reg.Add(item);
  std::string served;
  // Taking from slot 0 brings the last item forward each time: a, b, c, d becomes d, b, c, then c,
  // b, then b. After the first item the rest is served from the back.
  while (reg.Count() > 0) {
    served += reg.GetAt(0);
    reg.RemoveAt(0);
  }
  EXPECT_EQ(served, "adcb");
  EXPECT_EQ(reg.GetAt(0), nullptr);
}

TEST(RegisterTest, EnumerationWhileRemovingNeverYieldsAnEmptySlot) {
  Letters reg(4);
  reg.Add(a), reg.Add(b), reg.Add(c);
  std::vector<std::string> seen;
  for (const char* item : reg) {
    // Must stop the test on failure, because building a string from a null pointer in the next
    // step is undefined.
    ASSERT_NE(item, nullptr);
    seen.push_back(item);
    if (item == a) reg.Remove(a);  // c moves into slot 0, behind the walk
  }
  // Slot 0 held a when read; c moved behind the walk and is not visited; the emptied slot is skipped.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

  // Additions during a walk are not visited: the walk covers the slots filled when it began.
  seen.clear();
  // The register holds c and b, so the walk is limited to two slots from its start. The two added
  // d's land in slots 2 and 3, beyond that limit; without it the walk would go on into them.
  for (const char* item : reg) {
    seen.push_back(item);
    reg.Add(d);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"c", "b"}));
}

class Marker : public engine::Component {};

TEST(RegisterTest, DestroyedComponentsAreAbsent) {
  engine::testing::Harness harness;
  auto* kept = engine::GameObject::Create("kept")->AddComponent<Marker>();
  auto* gone = engine::GameObject::Create("gone")->AddComponent<Marker>();
  Register<engine::Ref<Marker>> reg(4);
  EXPECT_TRUE(reg.Add(kept));
  // Taken while the component still exists, so the same reference can be offered again after its
  // destruction.
  engine::Ref<Marker> goneRef = gone;
  EXPECT_TRUE(reg.Add(goneRef));
  engine::Destroy(&gone->GetGameObject());
  harness.Step();
  // The register has room for four and holds two, so the refusal is due to the absent item and not
  // to a lack of space.
  EXPECT_FALSE(reg.Add(goneRef));
  // Destruction does not free the slot: Count still includes the entry, while the walk passes over
  // it and visits one marker.
  EXPECT_EQ(reg.Count(), 2);
  int visited = 0;
  for (const auto& marker : reg) {
    EXPECT_EQ(marker.Get(), kept);
    ++visited;
  }
  EXPECT_EQ(visited, 1);

  Register<Marker*> raw(2);
  EXPECT_FALSE(raw.Add(static_cast<Marker*>(nullptr)));
  EXPECT_TRUE(raw.Add(kept));
}

struct Indexed : IWithIndex {
  int index = 0;
  int32_t Index() const override { return index; }
  void SetIndex(int32_t value) override { index = value; }
};

// The register has only slots 0 and 1, so if Add or Remove wrote a slot number into the item, the
// 7 would be lost.
TEST(RegisterTest, IndexedRegisterLeavesTheIndexAlone) {
  Indexed item;
  item.index = 7;
  IndexedRegister<Indexed*> reg(2);
  EXPECT_EQ(reg.Capacity(), 2);
  EXPECT_TRUE(reg.Add(&item));
  EXPECT_TRUE(reg.Remove(&item));
  EXPECT_EQ(item.index, 7);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
