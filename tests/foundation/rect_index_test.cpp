#include "foundation/rect_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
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

// Lines from one box to every other (a class that all derive from) cross many buckets each:
// the answers stay those of a walk, whole and in part.
TEST(RectIndexTest, LongLinesAnswerAsAWalk) {
  std::vector<RectIndex::Entry> entries;
  for (int32_t i = 0; i < 400; ++i) {
    const int32_t x = (i % 20) * 100;
    const int32_t y = (i / 20) * 100;
    entries.push_back({2 * i, {x, y, x + 40, y + 20}});
    // A line from the middle to the box, across the grid, then down to it.
    entries.push_back({2 * i + 1, {std::min(x, 1000), 1000, std::max(x, 1000), 1001}});
    entries.push_back({2 * i + 1, {x, std::min(y, 1000), x + 1, std::max(y, 1000)}});
  }
  RectIndex index;
  index.Build(entries, 8, 8);
  const Rectangle queries[] = {{-10, -10, 3000, 3000}, {0, 0, 1999, 1999},
                               {500, 990, 520, 1010},  {1500, 1500, 1900, 1700},
                               {0, 0, 5, 5},           {2100, 2100, 2200, 2200}};
  for (const Rectangle& q : queries) {
    std::set<int32_t> expected;
    for (const RectIndex::Entry& e : entries) {
      if (e.rect.Intersects(q)) expected.insert(e.item);
    }
    EXPECT_EQ(index.Intersecting(q), std::vector<int32_t>(expected.begin(), expected.end()))
        << q.left << "," << q.top;
  }
}

// Answers by the hundred (a paint of a whole diagram) are put in order another way than a
// few are: the same answers for items numbered densely, sparsely and below zero, whole
// and in part.
TEST(RectIndexTest, ManyAnswersComeAscendingAndOnceAsAFewDo) {
  std::mt19937 random(3);
  struct Numbering {
    const char* what;
    int32_t first;
    int32_t step;
  };
  for (const Numbering& numbering : {Numbering{"dense", 0, 1}, Numbering{"below zero", -700, 1},
                                     Numbering{"sparse", 5, 1000003}}) {
    SCOPED_TRACE(numbering.what);
    std::vector<RectIndex::Entry> entries;
    for (int32_t i = 0; i < 1500; ++i) {
      const int32_t item = numbering.first + i * numbering.step;
      const int32_t x = static_cast<int32_t>(random() % 5000);
      const int32_t y = static_cast<int32_t>(random() % 5000);
      const int32_t w = i % 10 == 0 ? 3000 : 30;  // a long one now and then
      entries.push_back({item, {x, y, x + w, y + 15}});
      if (i % 3 == 0) entries.push_back({item, {y, x, y + 15, x + w}});
    }
    RectIndex index;
    index.Build(entries, 60, 30);
    const Rectangle queries[] = {{-100, -100, 9000, 9000},
                                 {1000, 1000, 2279, 2023},
                                 {0, 2500, 5000, 2600},
                                 {4000, 4000, 4010, 4010}};
    for (const Rectangle& q : queries) {
      std::set<int32_t> expected;
      for (const RectIndex::Entry& e : entries) {
        if (e.rect.Intersects(q)) expected.insert(e.item);
      }
      EXPECT_EQ(index.Intersecting(q), std::vector<int32_t>(expected.begin(), expected.end()))
          << q.left << "," << q.top;
    }
  }
}

}  // namespace
}  // namespace zuv
