// The class-tree layout keeps its positions for a table of small trees (the rectangles
// of every box and the bounds, across and top-down) and lays out a hierarchy as deep as
// an objectbase file can hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "support/layout_boxes.h"
#include "windows/class_tree_layout.h"

namespace zuv {
namespace {

// One tree and where its boxes must end up. Rectangles include their last column and row: a box 80
// wide at left 20 ends at 20 + 80 - 1 = 99, and a box of width 0 at 150 ends at 149.
struct LayoutCase {
  const char* name;
  std::vector<std::pair<int32_t, int32_t>> sizes;  // width and height of each box
  std::vector<std::pair<int32_t, int32_t>> edges;  // parent and child, by box index
  // Each box's rectangle and then the bounds, after Arrange and after Rearrange.
  std::vector<Rectangle> across;
  // The last rectangle is the bounds, 20 beyond the outermost boxes: in the chain the boxes reach
  // from x -10 to 109 here, and the bounds from -30 to 129. Negative places are therefore part of
  // the expected result.
  std::vector<Rectangle> down;
};

// How some of the numbers arise: a child starts 50 beyond its parent, so the chain's second box is
// at 20 + 80 + 50 = 150. Siblings are 5 apart: in "wide root" one ends at 39 and the next starts
// at 45. The root there is centred on its children, which span 20 to 219, and lies at 110 to 129.
// With parents on two levels the deeper one decides: in "parent two levels up" box 3 starts at 280
// + 80 + 50 = 410.
const std::vector<LayoutCase>& Cases() {
  static const std::vector<LayoutCase> cases = {
      {"chain of varied boxes",
       {{80, 20}, {40, 60}, {120, 10}, {10, 10}, {60, 30}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}},
       {{20, 25, 99, 44},
        {150, 5, 189, 64},
        {240, 30, 359, 39},
        {410, 30, 419, 39},
        {470, 20, 529, 49},
        {0, -15, 549, 84}},
       {{10, 20, 89, 39},
        {30, 90, 69, 149},
        {-10, 200, 109, 209},
        {45, 260, 54, 269},
        {20, 320, 79, 349},
        {-30, 0, 129, 369}}},
      {"wide root",
       {{80, 20}, {80, 20}, {50, 40}, {80, 20}, {30, 5}, {80, 20}, {80, 70}},
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}},
       {{20, 110, 99, 129},
        {150, 20, 229, 39},
        {150, 45, 199, 84},
        {150, 90, 229, 109},
        {150, 115, 179, 119},
        {150, 125, 229, 144},
        {150, 150, 229, 219},
        {0, 0, 249, 239}},
       {{192, 20, 271, 39},
        {20, 90, 99, 109},
        {105, 90, 154, 129},
        {160, 90, 239, 109},
        {245, 90, 274, 94},
        {280, 90, 359, 109},
        {365, 90, 444, 159},
        {0, 0, 464, 179}}},
      {"diamond with a grandchild",
       {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {60, 25}},
       {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}},
       {{20, 34, 99, 53},
        {150, 22, 229, 41},
        {150, 47, 229, 66},
        {280, 22, 359, 41},
        {410, 20, 469, 44},
        {0, 0, 489, 86}},
       {{52, 20, 131, 39},
        {10, 90, 89, 109},
        {95, 90, 174, 109},
        {10, 160, 89, 179},
        {20, 230, 79, 254},
        {-10, 0, 194, 274}}},
      {"two roots share a child",
       {{80, 20}, {70, 30}, {80, 20}, {90, 15}},
       {{0, 2}, {1, 2}, {1, 3}},
       {{20, 20, 99, 39},
        {20, 51, 89, 80},
        {150, 20, 229, 39},
        {140, 59, 229, 73},
        {0, 0, 249, 100}},
       {{20, 20, 99, 39},
        {171, 20, 240, 49},
        {119, 100, 198, 119},
        {204, 100, 293, 114},
        {0, 0, 313, 139}}},
      {"shifted subtree",
       {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}},
       {{0, 1}, {0, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 5}},
       {{20, 32, 99, 51},
        {150, 20, 229, 39},
        {150, 45, 229, 64},
        {280, 33, 359, 52},
        {280, 58, 359, 77},
        {410, 33, 489, 52},
        {0, 0, 509, 97}},
       {{62, 20, 141, 39},
        {20, 90, 99, 109},
        {105, 90, 184, 109},
        {63, 160, 142, 179},
        {148, 160, 227, 179},
        {63, 230, 142, 249},
        {0, 0, 247, 269}}},
      {"parent two levels up",
       {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}},
       {{0, 1}, {1, 2}, {0, 3}, {2, 3}, {0, 4}},
       {{20, 32, 99, 51},
        {150, 20, 229, 39},
        {280, 20, 359, 39},
        {410, 20, 489, 39},
        {150, 45, 229, 64},
        {0, 0, 509, 84}},
       {{62, 20, 141, 39},
        {20, 90, 99, 109},
        {20, 160, 99, 179},
        {20, 230, 99, 249},
        {105, 90, 184, 109},
        {0, 0, 204, 269}}},
      {"forest",
       {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}, {40, 90}, {80, 20}},
       {{0, 1}, {0, 2}, {3, 4}, {6, 7}, {6, 5}},
       {{20, 32, 99, 51},
        {150, 20, 229, 39},
        {150, 45, 229, 64},
        {20, 84, 99, 103},
        {150, 84, 229, 103},
        {110, 157, 189, 176},
        {20, 109, 59, 198},
        {110, 132, 189, 151},
        {0, 0, 249, 218}},
       {{62, 20, 141, 39},
        {20, 90, 99, 109},
        {105, 90, 184, 109},
        {204, 20, 283, 39},
        {204, 90, 283, 109},
        {388, 160, 467, 179},
        {365, 20, 404, 109},
        {303, 160, 382, 179},
        {0, 0, 487, 199}}},
      {"complete binary tree",
       {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}},
       {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}},
       {{20, 57, 99, 76},
        {150, 32, 229, 51},
        {150, 82, 229, 101},
        {280, 20, 359, 39},
        {280, 45, 359, 64},
        {280, 70, 359, 89},
        {280, 95, 359, 114},
        {0, 0, 379, 134}},
       {{147, 20, 226, 39},
        {62, 90, 141, 109},
        {232, 90, 311, 109},
        {20, 160, 99, 179},
        {105, 160, 184, 179},
        {190, 160, 269, 179},
        {275, 160, 354, 179},
        {0, 0, 374, 199}}},
      {"tall and empty boxes",
       {{80, 200}, {0, 0}, {80, 20}, {30, 150}, {80, 20}, {10, 10}},
       {{0, 1}, {0, 2}, {0, 3}, {3, 4}, {2, 5}, {1, 5}},
       {{20, 17, 99, 216},
        {150, 25, 149, 24},
        {150, 35, 229, 54},
        {150, 60, 179, 209},
        {230, 125, 309, 144},
        {280, 40, 289, 49},
        {0, -3, 329, 236}},
       {{12, 20, 91, 219},
        {25, 270, 24, 269},
        {-5, 270, 74, 289},
        {80, 270, 109, 419},
        {55, 470, 134, 489},
        {30, 340, 39, 349},
        {-25, 0, 154, 509}}},
      {"late parents",
       {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}},
       {{5, 0}, {4, 0}, {3, 1}, {5, 2}, {2, 1}, {4, 3}},
       {{150, 20, 229, 39},
        {280, 45, 359, 64},
        {150, 84, 229, 103},
        {150, 45, 229, 64},
        {20, 32, 99, 51},
        {20, 84, 99, 103},
        {0, 0, 379, 123}},
       {{20, 90, 99, 109},
        {105, 160, 184, 179},
        {204, 90, 283, 109},
        {105, 90, 184, 109},
        {62, 20, 141, 39},
        {204, 20, 283, 39},
        {0, 0, 303, 199}}},
      {"lone boxes",
       {{80, 20}, {20, 80}, {5, 5}},
       {},
       {{20, 20, 99, 39}, {20, 45, 39, 124}, {20, 130, 24, 134}, {0, 0, 119, 154}},
       {{20, 20, 99, 39}, {105, 20, 124, 99}, {130, 20, 134, 24}, {0, 0, 154, 119}}},
  };
  // The table is built on the first call and lasts until the program ends, so the reference stays
  // valid.
  return cases;
}

std::vector<GraphNode*> Build(ClassTreeLayout& layout,
                              const std::vector<std::pair<int32_t, int32_t>>& sizes,
                              const std::vector<std::pair<int32_t, int32_t>>& edges) {
  std::vector<GraphNode*> nodes;
  // Boxes are added in the order of the sizes, so that nodes[i], the indices in the edges and the
  // expected rectangles all mean the same box.
  for (auto [w, h] : sizes) nodes.push_back(AddBox(layout, w, h));
  // The order of the edges matters, since children are placed in the order they were connected: in
  // "forest" {6, 7} stands before {6, 5}, and box 7 lies above box 5 across, at 132 against 157.
  for (auto [parent, child] : edges) {
    // Not fatal, because GoogleTest allows its fatal assertions only in functions that return
    // void, and this one returns the nodes.
    EXPECT_TRUE(
        layout.Connect(nodes[static_cast<size_t>(parent)], nodes[static_cast<size_t>(child)]));
  }
  return nodes;
}

std::vector<Rectangle> Placed(const ClassTreeLayout& layout, const std::vector<GraphNode*>& nodes) {
  std::vector<Rectangle> rects;
  for (const GraphNode* node : nodes) rects.push_back(node->Rect());
  // The bounds go last, as in the lists of LayoutCase, so that one comparison covers boxes and
  // bounds.
  rects.push_back(layout.Bounds());
  return rects;
}

TEST(ClassTreeLayoutPositions, SmallTreesKeepTheirPlaces) {
  for (const LayoutCase& test : Cases()) {
    SCOPED_TRACE(test.name);
    ClassTreeLayout across;
    std::vector<GraphNode*> a = Build(across, test.sizes, test.edges);
    across.Arrange();
    EXPECT_EQ(Placed(across, a), test.across);
    // A second layout, so that Rearrange starts from the same fresh tree as Arrange did and not
    // from positions Arrange left behind.
    ClassTreeLayout down;
    std::vector<GraphNode*> d = Build(down, test.sizes, test.edges);
    down.Rearrange();
    EXPECT_EQ(Placed(down, d), test.down);
  }
}

// Random hierarchies of 2 to 12 boxes (edges run from lower to higher indices), folded
// into one number: every box, every edge handle and the bounds of 500 of them, across
// and top-down, as the layout placed them before its walk lost its recursion.
TEST(ClassTreeLayoutPositions, RandomHierarchiesKeepTheirPlaces) {
  uint64_t hash = 14695981039346656037ull;
  // Each coordinate is xored in and the product carried into the next step, so the order of the
  // rectangles counts. The multiplication wraps at 64 bits, which is defined for unsigned numbers.
  // The cast turns a negative coordinate into its 32-bit pattern, -10 into 4294967286; widened
  // directly to 64 bits it would also change the upper half and give another result.
  auto mix = [&hash](const Rectangle& r) {
    for (int32_t v : {r.left, r.top, r.right, r.bottom})
      hash = (hash ^ static_cast<uint32_t>(v)) * 1099511628211ull;
  };
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    uint64_t state = seed;
    // The generator is written out here so that the same trees arise with every standard library,
    // which the fixed number at the end relies on. The state wraps at 64 bits, and the shift by 33
    // keeps the upper 31, so a value also fits into int32_t.
    auto next = [&state]() {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<uint32_t>(state >> 33);
    };
    std::vector<std::pair<int32_t, int32_t>> sizes;
    std::vector<std::pair<int32_t, int32_t>> edges;
    // The remainder is 0 to 10, which gives 2 to 12 boxes. Each call moves the generator on, so
    // adding, dropping or moving one changes the trees and with them the final number.
    const int32_t n = 2 + static_cast<int32_t>(next() % 11);
    for (int32_t i = 0; i < n; ++i) {
      // Width and height are drawn in two statements because the order in which the arguments of
      // one call are evaluated is not fixed. The ranges 0 to 120 and 0 to 60 include empty boxes.
      const auto w = static_cast<int32_t>(next() % 121);
      const auto h = static_cast<int32_t>(next() % 61);
      sizes.emplace_back(w, h);
    }
    // Box 0 is left out, as there is no lower index to choose a parent from. Parents come from 0
    // to j - 1, so no cycle can arise. The same parent may be drawn twice, and for j = 1 two draws
    // both give 0; Build expects Connect to accept that too.
    for (int32_t j = 1; j < n; ++j) {
      const auto parents = static_cast<int32_t>(next() % 3);  // 0: a root
      for (int32_t p = 0; p < parents; ++p)
        edges.emplace_back(static_cast<int32_t>(next() % static_cast<uint32_t>(j)), j);
    }
    // Both directions lay out the same sizes and edges, each in a layout built anew.
    for (int pass = 0; pass < 2; ++pass) {
      ClassTreeLayout layout;
      Build(layout, sizes, edges);
      if (pass == 0) {
        layout.Arrange();
      } else {
        layout.Rearrange();
      }
      // Boxes, edges and bounds go in one after the other, in the order the layout keeps them.
      // Changing that order would change the number even if nothing moved.
      for (GraphNode* node : layout.Nodes()) mix(node->Rect());
      for (GraphEdge* edge : layout.Edges()) mix(edge->Rect());
      mix(layout.Bounds());
    }
  }
  // Covers 500 * 2 = 1000 layouts. A mismatch says that something moved but not what; the table of
  // small trees is the place to see which box it was.
  EXPECT_EQ(hash, 16480672524855564990ull);
}

TEST(ClassTreeLayoutPositions, TheLongestChainAFileHoldsIsLaidOut) {
  // The largest signed 16-bit number. A walk that called itself once per generation would nest
  // this deep here, which can exhaust the stack.
  constexpr int32_t kChain = 32767;
  ClassTreeLayout layout;
  std::vector<GraphNode*> nodes;
  nodes.reserve(kChain);
  for (int32_t i = 0; i < kChain; ++i) {
    GraphNode* node = AddBox(layout, 80, 20);
    if (i > 0) {
      // Fatal, so that a failing Connect ends the test at once instead of reporting again for each
      // of the boxes left.
      ASSERT_TRUE(layout.Connect(nodes.back(), node));
    }
    nodes.push_back(node);
  }
  // Levels count from 0 at the root, so the last box is at 32766. They must be right from
  // connecting alone, before any layout call.
  ASSERT_EQ(nodes.back()->Level(), kChain - 1);

  layout.Arrange();
  // One row: each generation a column of 80 plus the spacing of 50 further right.
  for (int32_t i : {0, 1, 1000, kChain - 1}) {
    // The step 130 is the width 80 plus 50. For i = 1000 the left edge is 130020 and for the last
    // box 20 + 32766 * 130 = 4259600, so the places go far beyond 16 bits although the number of
    // boxes does not.
    const int32_t left = 20 + i * 130;
    EXPECT_EQ(nodes[static_cast<size_t>(i)]->Rect(), Rectangle(left, 20, left + 79, 39)) << i;
  }
  // The 99 is the 79 to the last column of the box plus the margin of 20, which puts the right end
  // at 4259600 + 99 = 4259699.
  EXPECT_EQ(layout.Bounds(), Rectangle(0, 0, 20 + (kChain - 1) * 130 + 99, 59));

  // Runs on the layout that Arrange has just filled, so the places along the row must all give way
  // to those of the column.
  layout.Rearrange();
  for (int32_t i : {0, 1, kChain - 1}) {
    // The step 70 is the height 20 plus 50, so the last box starts at 20 + 32766 * 70 = 2293640.
    const int32_t top = 20 + i * 70;
    EXPECT_EQ(nodes[static_cast<size_t>(i)]->Rect(), Rectangle(20, top, 99, top + 19)) << i;
  }
}

}  // namespace
}  // namespace zuv
