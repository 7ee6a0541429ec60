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

}  // namespace
}  // namespace zuv
