#include "game/rules/ordered_map.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Tessmor::Glimmerfold {
namespace {

std::vector<int> Keys(const OrderedMap<int, std::string>& map) {
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// Small maps are scanned and large ones hashed: lookups, order and removal must agree on both sides of
// the switch, and after growing back from a removal.
TEST(OrderedMap, FindsKeepsOrderAndRemovesAcrossAnySize) {
  for (int size : {1, 16, 17, 40}) {
    SCOPED_TRACE(size);
    OrderedMap<int, std::string> map;
    std::vector<int> expected;
    for (int i = 0; i < size; ++i) {
      map.Set(size - i, std::to_string(i));
      expected.push_back(size - i);
    }
    map.Set(size, "again");  // an existing key keeps its place
    EXPECT_EQ(Keys(map), expected);
    for (int i = 0; i < size; ++i) {
      ASSERT_NE(map.Find(size - i), nullptr);
      EXPECT_EQ(*map.Find(size - i), i == 0 ? "again" : std::to_string(i));
    }
    EXPECT_FALSE(map.Contains(size + 1));

    for (int key = 1; key <= size; key += 3) {
      EXPECT_TRUE(map.Remove(key));
      std::erase(expected, key);
    }
    EXPECT_FALSE(map.Remove(1));
    map.GetOrAdd(1000, "last");
    expected.push_back(1000);
    EXPECT_EQ(Keys(map), expected);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(map.Contains(expected[i]));
    EXPECT_EQ(*map.Find(1000), "last");

    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_FALSE(map.Contains(1000));
  }
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
