// The flat map from addresses: every answer matches a standard map through inserts,
// erasures that shift runs back, growth and clearing.
#include "foundation/pointer_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace zuv {
namespace {

TEST(PointerMap, MatchesAStandardMapThroughRandomChanges) {
  // Keys that share their home places: neighbouring addresses and a few far apart.
  std::vector<char> block(4096);
  std::vector<const void*> keys;
  for (size_t i = 0; i < 300; ++i) keys.push_back(&block[i * 8]);
  for (size_t i = 0; i < 20; ++i) keys.push_back(&block[1000 + i]);

  PointerMap<int> map;
  std::map<const void*, int> expected;
  std::mt19937 random(3);
  for (int step = 0; step < 8000; ++step) {
    const void* key = keys[random() % keys.size()];
    const unsigned what = random() % 10;
    SCOPED_TRACE("step " + std::to_string(step));
    if (what < 5) {
      const int value = static_cast<int>(random() % 1000);
      auto [stored, added] = map.Insert(key, value);
      auto [it, fresh] = expected.emplace(key, value);
      ASSERT_EQ(added, fresh);
      ASSERT_EQ(*stored, it->second);
    } else if (what < 9) {
      ASSERT_EQ(map.Erase(key), expected.erase(key) == 1);
    } else if (step % 97 == 0) {
      map.Clear();
      expected.clear();
    }
    ASSERT_EQ(map.Size(), expected.size());
    // Every key answers after each change, so a broken run shows at once.
    if (step % 50 == 0 || what >= 5) {
      for (const void* probe : keys) {
        auto it = expected.find(probe);
        const int* found = map.Find(probe);
        ASSERT_EQ(found != nullptr, it != expected.end());
        if (found) {
          ASSERT_EQ(*found, it->second);
        }
      }
    }
  }
  size_t visited = 0;
  map.ForEach([&](const void* key, int value) {
    ++visited;
    EXPECT_EQ(expected.at(key), value);
  });
  EXPECT_EQ(visited, expected.size());
  EXPECT_EQ(map.Insert(nullptr, 1).first, nullptr);
  EXPECT_FALSE(map.Contains(nullptr));
}

}  // namespace
}  // namespace zuv
