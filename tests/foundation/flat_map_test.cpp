// The flat map with keys that carry their hash (texts, pairs of addresses): every answer
// matches a standard map through inserts, erasures that shift runs back, growth and
// clearing, including keys a plain null test would take for an empty place.
#include "foundation/flat_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {
namespace {

// Runs random changes over the keys through the map and a standard map, checking every key
// after each change; probe makes the map's lookup argument from a key, hash its hash. Half
// the inserts give the hash themselves; a reserve now and then remakes the table.
template <typename Map, typename Key, typename Probe, typename Hash>
void CheckAgainstStandardMap(Map& map, const std::vector<Key>& keys, Probe probe, Hash hash) {
  std::map<Key, int> expected;
  std::mt19937 random(11);
  for (int step = 0; step < 6000; ++step) {
    const Key& key = keys[random() % keys.size()];
    const unsigned what = random() % 10;
    SCOPED_TRACE("step " + std::to_string(step));
    if (what < 5) {
      const int value = static_cast<int>(random() % 1000);
      auto [stored, added] = what % 2 ? map.InsertHashed(hash(probe(key)), probe(key), value)
                                      : map.Insert(probe(key), value);
      auto [it, fresh] = expected.emplace(key, value);
      ASSERT_EQ(added, fresh);
      ASSERT_EQ(*stored, it->second);
    } else if (what < 9) {
      ASSERT_EQ(map.Erase(probe(key)), expected.erase(key) == 1);
    } else if (step % 89 == 0) {
      map.Clear();
      expected.clear();
    } else if (step % 7 == 0) {
      map.Reserve(map.Size() + random() % 200);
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
  CheckAgainstStandardMap(
      map, keys, [](const std::string& key) { return std::string_view(key); },
      [](std::string_view key) { return TextKeyTraits::Hash(key); });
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
  CheckAgainstStandardMap(
      map, keys, [](const AddressPairKeyTraits::Pair& key) { return key; },
      [](const AddressPairKeyTraits::Pair& key) { return AddressPairKeyTraits::Hash(key); });
}

// Texts hashed by their length alone, so that every text of one length shares its hash.
struct LengthHashTraits : TextKeyTraits {
  static uint64_t Hash(std::string_view text) { return (text.size() << 1) | 1U; }
  static uint64_t Hash(const Key& key) { return key.hash; }
  static Key MakeKey(std::string_view text, uint64_t hash) { return {hash, std::string(text)}; }
};

TEST(FlatMap, AnEntryIsFoundAndErasedByItsHashAndATestAmongCollidingKeys) {
  // Runs of colliding keys, erased from the middle, the front and the end of their run, so
  // that the entries after each gap move back and stay found.
  FlatMap<LengthHashTraits::Key, int, LengthHashTraits> map;
  std::map<std::string, int> expected;
  const std::vector<std::string> keys{"aa", "ab", "ac", "ad", "ae", "b", "c", "xyz", "xzy", "d"};
  for (size_t i = 0; i < keys.size(); ++i) {
    map.Insert(std::string_view(keys[i]), static_cast<int>(i));
    expected[keys[i]] = static_cast<int>(i);
  }
  auto named = [](const std::string& wanted) {
    return [wanted](std::string_view key, int) { return key == wanted; };
  };
  for (const char* gone : {"ac", "aa", "ae", "b", "xzy", "d"}) {
    SCOPED_TRACE(gone);
    const uint64_t hash = LengthHashTraits::Hash(std::string_view(gone));
    ASSERT_TRUE(map.EraseHashed(hash, named(gone)));
    EXPECT_FALSE(map.EraseHashed(hash, named(gone))) << "erased once only";
    expected.erase(gone);
    ASSERT_EQ(map.Size(), expected.size());
    for (const std::string& key : keys) {
      const uint64_t keyHash = LengthHashTraits::Hash(std::string_view(key));
      const int* byHash = map.FindHashed(keyHash, named(key));
      const int* byKey = map.Find(std::string_view(key));
      const auto it = expected.find(key);
      ASSERT_EQ(byHash != nullptr, it != expected.end()) << key;
      ASSERT_EQ(byHash, byKey) << key;
      if (byHash) {
        EXPECT_EQ(*byHash, it->second) << key;
      }
    }
  }
  // The test sees the value too: of the entries of one hash ("ab" 1, "ad" 3), the one whose
  // value passes.
  const uint64_t two = LengthHashTraits::Hash(std::string_view("ab"));
  EXPECT_EQ(map.FindHashed(two, [](std::string_view, int value) { return value == 3; }),
            map.Find(std::string_view("ad")));
  EXPECT_EQ(map.FindHashed(two, [](std::string_view, int value) { return value > 100; }), nullptr);
}

TEST(FlatMap, AnInsertWithItsHashFindsAKeyAmongCollidingOnesAndAReserveKeepsEveryEntry) {
  FlatMap<LengthHashTraits::Key, int, LengthHashTraits> map;
  auto insert = [&map](std::string_view key, int value) {
    return map.InsertHashed(LengthHashTraits::Hash(key), key, value);
  };
  map.Reserve(0);
  EXPECT_TRUE(map.Empty());
  EXPECT_EQ(map.Find(std::string_view("aa")), nullptr);
  // Three places of four are the most the table fills: the third key is inserted at the
  // brink of growing, and the repeated ones find their entries there and after the growth.
  for (const char* key : {"aa", "ab", "ac"}) EXPECT_TRUE(insert(key, 1).second) << key;
  for (const char* key : {"aa", "ab", "ac"}) {
    const auto [value, added] = insert(key, 2);
    EXPECT_FALSE(added) << key;
    EXPECT_EQ(*value, 1) << key;
  }
  EXPECT_TRUE(insert("ad", 4).second);
  EXPECT_EQ(map.Size(), 4u);
  // A run of colliding keys survives the table being made larger in one step, and a
  // reserve below the table's size changes nothing.
  std::vector<std::string> keys;
  for (int i = 0; i < 40; ++i) keys.push_back("k" + std::to_string(100 + i));  // one length
  for (size_t i = 0; i < keys.size(); ++i) insert(keys[i], static_cast<int>(i));
  for (size_t reserve : {size_t{5000}, size_t{10}}) {
    map.Reserve(reserve);
    ASSERT_EQ(map.Size(), 44u);
    for (size_t i = 0; i < keys.size(); ++i) {
      const int* found = map.Find(std::string_view(keys[i]));
      ASSERT_NE(found, nullptr) << keys[i];
      EXPECT_EQ(*found, static_cast<int>(i));
    }
    EXPECT_EQ(*map.Find(std::string_view("ad")), 4);
  }
}

}  // namespace
}  // namespace zuv
