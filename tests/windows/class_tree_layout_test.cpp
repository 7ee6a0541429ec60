// The class-tree layout against hand-worked coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "support/layout_boxes.h"
#include "windows/class_tree_layout.h"

namespace zuv::found2_test {
namespace {

// Builds small class graphs box by box, lays them out and compares the rectangles with coordinates
// worked out by hand. Box adds a node of a wanted size, Connect links parent to child, Arrange
// then sets the levels in columns from left to right, and Rearrange stacks them downwards.
// Rectangles include their right and bottom edges, so an 80 by 20 box at (20, 20) ends at (99,
// 39). With such boxes the columns start at 20, 150, 280 and 410: a width of 80 plus a gap of 50.
// The last test exercises BoxList alone, without a layout.
class LayoutTest : public ::testing::Test {
 protected:
  GraphNode* Box(int32_t w = 80, int32_t h = 20) { return AddBox(layout_, w, h); }
  // Nodes, then edges, then the bounds, each in list order, so two results are equal only if every
  // rectangle and the order of the lists agree.
  std::vector<Rectangle> Rects() const {
    std::vector<Rectangle> rects;
    for (GraphNode* n : layout_.Nodes()) rects.push_back(n->Rect());
    for (GraphEdge* e : layout_.Edges()) rects.push_back(e->Rect());
    rects.push_back(layout_.Bounds());
    return rects;
  }
  ClassTreeLayout layout_;
};

TEST_F(LayoutTest, SingleClass) {
  GraphNode* a = Box();
  layout_.Arrange();
  EXPECT_EQ(a->Rect(), Rectangle(20, 20, 99, 39));
  // The bounds start at 0 and keep a margin of 20 past the box: 99 + 20 = 119 and 39 + 20 = 59.
  EXPECT_EQ(layout_.Bounds(), Rectangle(0, 0, 119, 59));
}

TEST_F(LayoutTest, RootWithTwoLeaves) {
  GraphNode* root = Box();
  GraphNode* first = Box();
  GraphNode* second = Box();
  layout_.Connect(root, first);
  layout_.Connect(root, second);
  layout_.Arrange();
  EXPECT_EQ(first->Rect(), Rectangle(150, 20, 229, 39));
  // The second leaf's clearance box reaches 5 above it: it lands at 40 + 5.
  EXPECT_EQ(second->Rect(), Rectangle(150, 45, 229, 64));
  // The root is centred on its children: (20 + 65 - 20) / 2.
  EXPECT_EQ(root->Rect(), Rectangle(20, 32, 99, 51));
  EXPECT_EQ(layout_.Bounds(), Rectangle(0, 0, 249, 84));
  // Handles: 6 by 6 units between the boxes, at the mean height of their centres.
  EXPECT_EQ(layout_.Edges().ItemAt(1)->Rect(), Rectangle(121, 32, 127, 38));
  // The centres are 32 + 19 / 2 = 41 for the root and 45 + 9 = 54 for the leaf; their mean of 47,
  // plus and minus 3, gives 44 to 50. Across, (99 + 150) / 2 = 124 gives 121 to 127.
  EXPECT_EQ(layout_.Edges().ItemAt(2)->Rect(), Rectangle(121, 44, 127, 50));
}

TEST_F(LayoutTest, DiamondHierarchy) {
  // a - b - d and a - c - d: d is placed once, from b, and c leaves room below b.
  GraphNode* a = Box();
  GraphNode* b = Box();
  GraphNode* c = Box();
  GraphNode* d = Box();
  layout_.Connect(a, b);
  layout_.Connect(a, c);
  layout_.Connect(b, d);
  layout_.Connect(c, d);
  layout_.Arrange();
  EXPECT_EQ(d->Rect(), Rectangle(280, 20, 359, 39));
  EXPECT_EQ(b->Rect(), Rectangle(150, 20, 229, 39));
  EXPECT_EQ(c->Rect(), Rectangle(150, 45, 229, 64));
  EXPECT_EQ(a->Rect(), Rectangle(20, 32, 99, 51));
  EXPECT_EQ(layout_.Bounds(), Rectangle(0, 0, 379, 84));
  // The handles come in the order of the Connect calls. The last one, c - d, joins centres at 54
  // and 29, so it sits around 41.
  std::vector<Rectangle> handles;
  for (GraphEdge* e : layout_.Edges()) handles.push_back(e->Rect());
  EXPECT_EQ(handles,
            (std::vector<Rectangle>{
                {121, 32, 127, 38}, {121, 44, 127, 50}, {251, 26, 257, 32}, {251, 38, 257, 44}}));
}

TEST_F(LayoutTest, ShiftedSubtreeMovesASharedNodeOnce) {
  // a - b, a - c; c - e - g, c - f - g. c's centred place overlaps b, so c moves down
  // by 13 and takes its placed subtree along: g moves with e, by 13 and not twice.
  GraphNode* a = Box();
  GraphNode* b = Box();
  GraphNode* c = Box();
  GraphNode* e = Box();
  GraphNode* f = Box();
  GraphNode* g = Box();
  layout_.Connect(a, b);
  layout_.Connect(a, c);
  layout_.Connect(c, e);
  layout_.Connect(c, f);
  layout_.Connect(e, g);
  layout_.Connect(f, g);
  layout_.Arrange();
  EXPECT_EQ(b->Rect(), Rectangle(150, 20, 229, 39));
  EXPECT_EQ(c->Rect(), Rectangle(150, 45, 229, 64));
  // Before the shift e is at 20 and f at 45, which centres c at (20 + 65 - 20) / 2 = 32. That
  // meets b, which ends at 39, so c goes to 45, e to 33 and f to 58.
  EXPECT_EQ(e->Rect(), Rectangle(280, 33, 359, 52));
  EXPECT_EQ(f->Rect(), Rectangle(280, 58, 359, 77));
  EXPECT_EQ(g->Rect(), Rectangle(410, 33, 489, 52));
  EXPECT_EQ(a->Rect(), Rectangle(20, 32, 99, 51));
}

TEST_F(LayoutTest, ParentsOnTwoLevelsPlaceTheClassAfterTheDeeperOne) {
  GraphNode* p0 = Box();
  GraphNode* q1 = Box();
  GraphNode* q2 = Box();
  GraphNode* n = Box();
  layout_.Connect(p0, q1);
  layout_.Connect(q1, q2);
  layout_.Connect(p0, n);
  layout_.Connect(q2, n);
  layout_.Arrange();
  // The longest path decides the level: p0 - q1 - q2 - n gives 3, although p0 is also a direct
  // parent.
  EXPECT_EQ(n->Level(), 3);
  EXPECT_EQ(q2->Rect().left, 280);
  EXPECT_EQ(n->Rect().left, 410);
  EXPECT_EQ(n->Mark(), 1);
}

TEST_F(LayoutTest, SecondTreeStartsBelowTheFirstPlusMargin) {
  GraphNode* r1 = Box();
  GraphNode* x = Box();
  GraphNode* r2 = Box();
  GraphNode* y = Box();
  layout_.Connect(r1, x);
  layout_.Connect(r2, y);
  layout_.Arrange();
  EXPECT_EQ(r1->Rect(), Rectangle(20, 20, 99, 39));
  EXPECT_EQ(x->Rect(), Rectangle(150, 20, 229, 39));
  // The first tree ends at 39 and the margin of 20 is added to that. Leaves of one parent are
  // packed closer, 25 from top to top.
  EXPECT_EQ(y->Rect(), Rectangle(150, 59, 229, 78));
  EXPECT_EQ(r2->Rect(), Rectangle(20, 59, 99, 78));
}

TEST_F(LayoutTest, ArrangeAndRearrangeAreRepeatable) {
  GraphNode* a = Box(60, 20);
  GraphNode* b = Box(100, 30);
  GraphNode* c = Box(40, 10);
  GraphNode* d = Box(80, 20);
  layout_.Connect(a, b);
  layout_.Connect(a, c);
  layout_.Connect(c, d);
  layout_.Arrange();
  // Boxes of different sizes are used so that a size or position carried over from an earlier run
  // would show up in the comparison.
  std::vector<Rectangle> once = Rects();
  layout_.Arrange();
  EXPECT_EQ(Rects(), once);
  EXPECT_EQ(b->Rect().right - b->Rect().left + 1, 100);  // still its intended width
  layout_.Rearrange();
  std::vector<Rectangle> down = Rects();
  layout_.Rearrange();
  EXPECT_EQ(Rects(), down);
  layout_.Arrange();
  EXPECT_EQ(Rects(), once);
}

TEST_F(LayoutTest, RearrangeOfAChainStacksTheBoxes) {
  GraphNode* a = Box();
  GraphNode* b = Box();
  GraphNode* c = Box();
  layout_.Connect(a, b);
  layout_.Connect(b, c);
  layout_.Rearrange();
  EXPECT_EQ(a->Rect(), Rectangle(20, 20, 99, 39));
  // Downwards the gap is 50 as well: 20 + 20 + 50 = 90, then 160.
  EXPECT_EQ(b->Rect(), Rectangle(20, 90, 99, 109));
  EXPECT_EQ(c->Rect(), Rectangle(20, 160, 99, 179));
  EXPECT_EQ(layout_.Bounds(), Rectangle(0, 0, 119, 199));
}

TEST_F(LayoutTest, EmptyGraphAndZeroSizedBoxes) {
  layout_.Arrange();
  EXPECT_EQ(layout_.Bounds(), Rectangle(0, 0, 0, 0));
  GraphNode* flat = Box(0, 0);
  GraphNode* next = Box();
  layout_.Arrange();
  // A box without size stays empty after the layout, and the root that follows it still starts in
  // the first column.
  EXPECT_TRUE(flat->Rect().IsEmpty());
  EXPECT_EQ(next->Rect().left, 20);
}

TEST_F(LayoutTest, TreesBelow32767AreCentredLikeSmallOnes) {
  GraphNode* tall = Box();
  // The leaves lie 25 apart, so 1400 of them reach past 35000, beyond the range of a signed 16-bit
  // coordinate.
  for (int i = 0; i < 1400; ++i) layout_.Connect(tall, Box());
  GraphNode* root = Box();
  GraphNode* first = Box();
  GraphNode* second = Box();
  layout_.Connect(root, first);
  layout_.Connect(root, second);
  layout_.Arrange();
  ASSERT_GT(first->Rect().top, 32767);
  EXPECT_EQ(second->Rect().top, first->Rect().top + 25);
  EXPECT_EQ(root->Rect().top, first->Rect().top + 12);  // centred on its two children
  EXPECT_EQ(layout_.Bounds().bottom, second->Rect().bottom + 20);
}

TEST(BoxListTest, OverlapsAndBounds) {
  BoxList boxes;
  EXPECT_FALSE(boxes.Overlaps(Rectangle(0, 0, 10, 10)));
  EXPECT_EQ(boxes.GetBounds(), Rectangle(0, 0, 0, 0));
  boxes.AddBox(Rectangle(100, 100, 200, 120));
  // The first box replaces the zero bounds of the empty list; joining the two would have given a
  // left and top of 0.
  EXPECT_EQ(boxes.GetBounds(), Rectangle(100, 100, 200, 120));
  boxes.AddBox(Rectangle(-300, 5000, -200, 5010));
  EXPECT_EQ(boxes.GetBounds(), Rectangle(-300, 100, 200, 5010));
  EXPECT_TRUE(boxes.Overlaps(Rectangle(200, 120, 210, 130)));  // corners touch
  EXPECT_FALSE(boxes.Overlaps(Rectangle(201, 100, 300, 130)));
  EXPECT_TRUE(boxes.Overlaps(Rectangle(-250, 4000, -240, 5000)));
  EXPECT_FALSE(boxes.Overlaps(Rectangle(0, 1000, 50, 1100)));  // inside the bounds only
  boxes.AddBox(Rectangle(150, 110, 160, 300));
  // The area meets both the first box, which ends at 120, and the one just added, which ends at
  // 300; the one reaching lowest is returned.
  const Rectangle* lowest = boxes.FindOverlap(Rectangle(140, 105, 170, 115));
  ASSERT_NE(lowest, nullptr);
  EXPECT_EQ(lowest->bottom, 300);
  EXPECT_EQ(boxes.Count(), 3);
}

}  // namespace
}  // namespace zuv::found2_test
