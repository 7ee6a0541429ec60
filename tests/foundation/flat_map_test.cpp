// The flat map with keys that carry their hash (texts, pairs of addresses): every answer
// matches a standard map through inserts, erasures that shift runs back, growth and
// clearing, including keys a plain null test would take for an empty place.
#include "foundation/flat_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {
namespace {

// Runs random changes over the keys through the map and a standard map, checking every key
// after each change; probe makes the map's lookup argument from a key.
template <typename Map, typename Key, typename Probe>
void CheckAgainstStandardMap(Map& map, const std::vector<Key>& keys, Probe probe) {
  std::map<Key, int> expected;
  std::mt19937 random(11);
  for (int step = 0; step < 6000; ++step) {
    const Key& key = keys[random() % keys.size()];
    const unsigned what = random() % 10;
    SCOPED_TRACE("step " + std::to_string(step));
    if (what < 5) {
      const int value = static_cast<int>(random() % 1000);
      auto [stored, added] = map.Insert(probe(key), value);
      auto [it, fresh] = expected.emplace(key, value);
      ASSERT_EQ(added, fresh);
      ASSERT_EQ(*stored, it->second);
    } else if (what < 9) {
      ASSERT_EQ(map.Erase(probe(key)), expected.erase(key) == 1);
    } else if (step % 89 == 0) {
      map.Clear();
      expected.clear();
    }
    ASSERT_EQ(map.Size(), expected.size());
    for (const Key& other : keys) {
      auto it = expected.find(other);
      const int* found = map.Find(probe(other));
      ASSERT_EQ(found != nullptr, it != expected.end());
      if (found) {
        ASSERT_EQ(*found, it->second);
      }
    }
  }
  size_t visited = 0;
  map.ForEach([&](const auto&, int) { ++visited; });
  EXPECT_EQ(visited, expected.size());
}

TEST(FlatMap, TextKeysMatchAStandardMap) {
  // The empty text, texts that differ in one byte, and texts longer than a short string.
  std::vector<std::string> keys{"", "A", "B", "AB", "BA", "A::B", "B::A"};
  for (int i = 0; i < 150; ++i) keys.push_back("Class" + std::to_string(i));
  keys.push_back(std::string(40, 'x'));
  keys.push_back(std::string(40, 'x') + "y");
  FlatMap<TextKeyTraits::Key, int, TextKeyTraits> map;
  CheckAgainstStandardMap(map, keys, [](const std::string& key) { return std::string_view(key); });
  // A view into a longer text finds the key its bytes spell.
  map.Clear();
  map.Insert(std::string_view("Inner"), 7);
  const std::string qualified = "Outer::Inner";
  ASSERT_NE(map.Find(std::string_view(qualified).substr(7)), nullptr);
  EXPECT_EQ(*map.Find(std::string_view(qualified).substr(7)), 7);
  EXPECT_EQ(map.Find(std::string_view(qualified)), nullptr);
}

TEST(FlatMap, AddressPairKeysMatchAStandardMap) {
  // Neighbouring addresses in both orders, and pairs with a null end or two.
  std::vector<char> block(256);
  std::vector<AddressPairKeyTraits::Pair> keys{{nullptr, nullptr}};
  for (size_t a = 0; a < 12; ++a) {
    keys.emplace_back(&block[a * 8], nullptr);
    keys.emplace_back(nullptr, &block[a * 8]);
    for (size_t b = 0; b < 12; ++b) keys.emplace_back(&block[a * 8], &block[b * 8]);
  }
  FlatMap<AddressPairKeyTraits::Key, int, AddressPairKeyTraits> map;
  CheckAgainstStandardMap(map, keys, [](const AddressPairKeyTraits::Pair& key) { return key; });
}

}  // namespace
}  // namespace zuv
