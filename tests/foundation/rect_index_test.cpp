#include "foundation/rect_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuv {
namespace {

// Items with one or more rectangles, far apart and overlapping: each query answers what a
// walk over every entry answers, ascending and each item once.
TEST(RectIndexTest, AnswersAsAWalkOverEveryEntry) {
  std::vector<RectIndex::Entry> entries = {
      {0, {0, 0, 9, 9}},
      {1, {5, 5, 400, 7}},
      {1, {395, 5, 400, 900}},
      {2, {-300, -300, -290, -290}},
      {3, {20, 20, 10, 10}},  // empty: meets nothing
      {4, {100000, 100000, 100010, 100010}},
      {5, {0, 0, 9, 9}},
  };
  RectIndex index;
  index.Build(entries, 16, 16);
  const Rectangle queries[] = {{0, 0, 0, 0},
                               {8, 6, 8, 6},
                               {396, 800, 396, 800},
                               {-1000, -1000, 1000000, 1000000},
                               {200, 100, 300, 200},
                               {-295, -295, -295, -295},
                               {100005, 0, 100005, 100005},
                               {10, 10, 20, 20}};
  for (const Rectangle& q : queries) {
    std::vector<int32_t> expected;
    for (const RectIndex::Entry& e : entries) {
      if (e.rect.Intersects(q) && (expected.empty() || expected.back() != e.item)) {
        expected.push_back(e.item);
      }
    }
    EXPECT_EQ(index.Intersecting(q), expected) << q.left << "," << q.top;
  }
  index.Build({}, 16, 16);
  EXPECT_TRUE(index.Intersecting({0, 0, 100, 100}).empty());
}

}  // namespace
}  // namespace zuv
