// The graph container: structure and levels, cycles, reachability, selection walks,
// navigation and drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/graph.h"
#include "foundation_fixture.h"
#include "platform/testing/recording_output_device.h"

namespace zuv::found2_test {
namespace {

class GraphTest : public ::testing::Test {
 protected:
  GraphNode* Add(int32_t kind = 0) {
    auto* node = new GraphNode(0, nullptr, kind);
    graph_.AddNode(node);
    return node;
  }
  GraphNode* AddAt(int32_t top) {
    GraphNode* node = Add();
    node->PlaceRect(Rectangle(0, top, 10, top + 5));
    return node;
  }
  Graph graph_;
};

TEST_F(GraphTest, ConnectAndDisconnectKeepRootsAndLevels) {
  GraphNode* a = Add();
  GraphNode* b = Add();
  ASSERT_TRUE(graph_.Connect(a, b));
  EXPECT_EQ(graph_.Roots().Count(), 1);
  EXPECT_EQ(graph_.Roots().ItemAt(1), a);
  EXPECT_EQ(b->Level(), 1);
  EXPECT_EQ(a->Children().ItemAt(1), b);
  EXPECT_EQ(b->Parents().ItemAt(1), a);
  EXPECT_EQ(graph_.Edges().Count(), 1);
  EXPECT_EQ(graph_.Edges().ItemAt(1)->From(), a);

  EXPECT_TRUE(graph_.Disconnect(a, b));
  EXPECT_EQ(graph_.Roots().Count(), 2);
  EXPECT_EQ(b->Level(), 0);
  EXPECT_TRUE(graph_.Edges().IsEmpty());
  EXPECT_FALSE(graph_.Disconnect(a, b));
  EXPECT_FALSE(graph_.Connect(a, nullptr));
  EXPECT_FALSE(graph_.AddNode(nullptr));
}

// The roots stay in the order they came, whichever way a node leaves them and comes back:
// one that lost its last parent stands at the end, and a removed node is gone.
TEST_F(GraphTest, RootsKeepTheirOrderThroughConnectsAndDisconnects) {
  std::vector<GraphNode*> n;
  for (int i = 0; i < 6; ++i) n.push_back(Add());
  auto roots = [&] {
    std::vector<GraphNode*> list;
    for (GraphNode* root : graph_.Roots()) list.push_back(root);
    return list;
  };
  ASSERT_TRUE(graph_.Connect(n[0], n[1]));
  ASSERT_TRUE(graph_.Connect(n[0], n[3]));
  ASSERT_TRUE(graph_.Connect(n[2], n[3]));  // a second parent
  EXPECT_EQ(roots(), (std::vector<GraphNode*>{n[0], n[2], n[4], n[5]}));
  // Connected and disconnected before anyone looked: at the end, as if it had left at once.
  ASSERT_TRUE(graph_.Connect(n[5], n[4]));
  ASSERT_TRUE(graph_.Disconnect(n[5], n[4]));
  ASSERT_TRUE(graph_.Disconnect(n[0], n[3]));  // one parent left
  ASSERT_TRUE(graph_.Disconnect(n[0], n[1]));
  EXPECT_EQ(roots(), (std::vector<GraphNode*>{n[0], n[2], n[5], n[4], n[1]}));
  ASSERT_TRUE(graph_.Connect(n[2], n[5]));
  ASSERT_TRUE(graph_.RemoveNode(n[5]));  // left the roots already, unseen
  delete n[5];
  EXPECT_EQ(roots(), (std::vector<GraphNode*>{n[0], n[2], n[4], n[1]}));
  EXPECT_EQ(graph_.Roots().Count(), 4);
}

TEST_F(GraphTest, LevelIsTheLongestPathAndFollowsRemovals) {
  // r - x1 - x2 - x3 - n - m, and r - n.
  GraphNode* r = Add();
  GraphNode* x1 = Add();
  GraphNode* x2 = Add();
  GraphNode* x3 = Add();
  GraphNode* n = Add();
  GraphNode* m = Add();
  graph_.Connect(r, x1);
  graph_.Connect(x1, x2);
  graph_.Connect(x2, x3);
  graph_.Connect(r, n);
  graph_.Connect(n, m);
  EXPECT_EQ(n->Level(), 1);
  graph_.Connect(x3, n);  // parents at levels 0 and 3
  EXPECT_EQ(n->Level(), 4);
  EXPECT_EQ(m->Level(), 5);
  graph_.Disconnect(x3, n);
  EXPECT_EQ(n->Level(), 1);
  EXPECT_EQ(m->Level(), 2);
}

TEST_F(GraphTest, ConnectRefusesCycles) {
  GraphNode* a = Add();
  GraphNode* b = Add();
  GraphNode* c = Add();
  graph_.Connect(a, b);
  graph_.Connect(b, c);
  EXPECT_FALSE(graph_.Connect(c, a));
  EXPECT_FALSE(graph_.Connect(b, a));
  EXPECT_FALSE(graph_.Connect(a, a));
  EXPECT_EQ(graph_.Edges().Count(), 2);
  EXPECT_EQ(a->Level(), 0);
  // A node of another graph is refused too.
  Graph other;
  auto* stranger = new GraphNode(0, nullptr, 0);
  other.AddNode(stranger);
  EXPECT_FALSE(graph_.Connect(a, stranger));
}

TEST_F(GraphTest, Reachability) {
  GraphNode* a = Add();
  GraphNode* b = Add();
  GraphNode* c = Add();
  GraphNode* d = Add();
  GraphNode* lone = Add();
  graph_.Connect(a, b);
  graph_.Connect(a, c);
  graph_.Connect(b, d);
  graph_.Connect(c, d);
  EXPECT_TRUE(graph_.IsReachable(a, d));
  EXPECT_TRUE(graph_.IsReachable(c, d));
  EXPECT_FALSE(graph_.IsReachable(d, a));
  EXPECT_FALSE(graph_.IsReachable(a, a));
  EXPECT_FALSE(graph_.IsReachable(a, lone));
  EXPECT_FALSE(graph_.IsReachable(nullptr, a));
}

TEST_F(GraphTest, ReachabilityStaysFastOnAWideLayeredGraph) {
  // Ten layers of ten nodes, each joined to every node of the next: without a visited
  // set the search would walk 10^9 paths.
  std::vector<std::vector<GraphNode*>> layers(10);
  for (auto& layer : layers) {
    for (int i = 0; i < 10; ++i) layer.push_back(Add());
  }
  for (size_t l = 0; l + 1 < layers.size(); ++l) {
    for (GraphNode* from : layers[l]) {
      for (GraphNode* to : layers[l + 1]) graph_.Connect(from, to);
    }
  }
  GraphNode* stranger = Add();
  EXPECT_FALSE(graph_.IsReachable(layers[0][0], stranger));
  EXPECT_TRUE(graph_.IsReachable(layers[0][0], layers[9][9]));
  EXPECT_EQ(layers[9][0]->Level(), 9);
}

TEST_F(GraphTest, SubtreeSelectionVisitsASharedNodeOnce) {
  GraphNode* a = Add();
  GraphNode* b = Add();
  GraphNode* c = Add();
  GraphNode* d = Add();
  graph_.Connect(a, b);
  graph_.Connect(a, c);
  graph_.Connect(b, d);
  graph_.Connect(c, d);
  std::map<GraphNode*, int> calls;
  auto notify = [&](GraphNode* n) { ++calls[n]; };

  graph_.Toggle(a, notify, true);
  EXPECT_TRUE(d->IsSelected());  // flipped once, not twice
  EXPECT_EQ(calls[d], 1);
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(graph_.CountSelected(-1), 4);

  calls.clear();
  graph_.SetSelectedDeep(b, false, notify);
  EXPECT_FALSE(b->IsSelected());
  EXPECT_FALSE(d->IsSelected());
  EXPECT_TRUE(c->IsSelected());
  EXPECT_EQ(calls.size(), 2u);

  graph_.ToggleSelection(a);  // a is selected: a and its subtree become unselected
  EXPECT_EQ(graph_.CountSelected(-1), 0);
  graph_.SetSelectionWith(c);
  EXPECT_EQ(graph_.CountSelected(-1), 1);
  graph_.SetSelectedFlat(a, true);
  EXPECT_EQ(graph_.CountSelected(-1), 2);
  EXPECT_FALSE(graph_.SetSelectedFlat(nullptr, true));
  graph_.SelectAll(false);
  EXPECT_EQ(graph_.CountSelected(-1), 0);
}

TEST_F(GraphTest, CountSelectedByKind) {
  GraphNode* a = Add(2);
  GraphNode* b = Add(2);
  GraphNode* c = Add(1);
  Add(2);
  graph_.SetSelectedFlat(a, true);
  graph_.SetSelectedFlat(b, true);
  graph_.SetSelectedFlat(c, true);
  EXPECT_EQ(graph_.CountSelected(-1), 3);
  EXPECT_EQ(graph_.CountSelected(2), 2);
  EXPECT_EQ(graph_.CountSelected(1), 1);
  EXPECT_EQ(graph_.CountSelected(0), 0);
}

TEST_F(GraphTest, VerticalNavigation) {
  GraphNode* r1 = AddAt(10);
  GraphNode* r2 = AddAt(40);
  GraphNode* leaf1 = AddAt(20);
  GraphNode* leaf2 = AddAt(5);
  GraphNode* hidden = AddAt(-50);
  graph_.Connect(r1, leaf1);
  graph_.Connect(r1, leaf2);
  graph_.Connect(r1, hidden);
  EXPECT_EQ(graph_.FollowChildren(r1), leaf2);  // smallest top, negative passed over
  EXPECT_EQ(graph_.FollowChildren(leaf1), leaf1);
  EXPECT_EQ(graph_.FollowParents(leaf1), r1);
  EXPECT_EQ(graph_.FollowParents(r1), r1);
  EXPECT_EQ(graph_.FollowChildren(nullptr), nullptr);
  EXPECT_EQ(graph_.SiblingBelow(r1), r2);
  EXPECT_EQ(graph_.SiblingBelow(r2), r2);  // the lowest root
  EXPECT_EQ(graph_.SiblingAbove(r2), r1);
  EXPECT_EQ(graph_.SiblingAbove(r1), r1);
  EXPECT_EQ(graph_.SiblingBelow(leaf2), leaf1);
  EXPECT_EQ(graph_.SiblingAbove(leaf1), leaf2);
}

TEST_F(GraphTest, HitTestsFindsAndBoundsUse32BitCoordinates) {
  ListObject object;
  auto* far = new GraphNode(7, &object, 0);
  graph_.AddNode(far);
  far->PlaceRect(Rectangle(40000, 70000, 40100, 70020));
  GraphNode* near = AddAt(0);
  EXPECT_EQ(graph_.FindNodeAt({40050, 70020}), far);
  EXPECT_EQ(graph_.FindNodeAt({40101, 70020}), nullptr);
  EXPECT_EQ(graph_.FindNodeAt({5, 5}), near);
  EXPECT_EQ(graph_.FindNodeOfObject(&object), far);
  EXPECT_EQ(graph_.FindNodeById(7), far);
  graph_.Connect(near, far);
  GraphEdge* edge = graph_.Edges().ItemAt(1);
  edge->SetId(3);
  edge->PlaceRect(Rectangle(100, 100, 106, 106));
  EXPECT_EQ(graph_.FindEdgeById(3), edge);
  EXPECT_EQ(graph_.FindEdgeAt({106, 100}), edge);
  graph_.ComputeBounds();
  EXPECT_EQ(graph_.Bounds(), Rectangle(0, 0, 40100, 70020));
  Graph empty;
  empty.ComputeBounds();
  EXPECT_EQ(empty.Bounds(), Rectangle(0, 0, 0, 0));
}

TEST_F(GraphTest, RemovingAndDeletingNodesUnlinksThem) {
  GraphNode* a = Add();
  GraphNode* b = Add();
  GraphNode* c = Add();
  graph_.Connect(a, b);
  graph_.Connect(b, c);
  ASSERT_TRUE(graph_.RemoveNode(b));
  EXPECT_EQ(graph_.Nodes().Count(), 2);
  EXPECT_TRUE(a->Children().IsEmpty());
  EXPECT_TRUE(c->Parents().IsEmpty());
  EXPECT_EQ(c->Level(), 0);
  EXPECT_TRUE(graph_.Edges().IsEmpty());
  EXPECT_EQ(graph_.Roots().Count(), 2);
  EXPECT_FALSE(graph_.RemoveNode(b));
  delete b;

  // Deleting a node that is still in the graph takes it out first.
  graph_.Connect(a, c);
  delete c;
  EXPECT_TRUE(a->Children().IsEmpty());
  EXPECT_EQ(graph_.Nodes().Count(), 1);
  EXPECT_TRUE(graph_.Edges().IsEmpty());

  auto* q = new QrvNode(1, nullptr, 0);
  ListObject link;
  q->SideLinks(QrvNode::Left).Append(&link);
  graph_.AddNode(q);
  graph_.Connect(a, q);
  // The graph deletes q at the end; the side list never deletes the link.
}

TEST(GraphDrawTest, FrameOneUnitOutsideInLineColourOrBlack) {
  TestServices services;
  MainApplication app(services);
  app.SetLineColor(Color::Blue());
  RecordingOutputDevice device;
  Pen before{Color::Red(), 3, PenStyle::Dash};
  device.SetPen(before);
  GraphNode node(0, nullptr, 0);
  node.PlaceRect(Rectangle(10, 20, 50, 40));
  node.Draw(device, false, app.GetLineColor());
  node.Draw(device, true, app.GetLineColor());
  std::vector<DrawEntry> rects = device.EntriesOf(DrawCall::Rect);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].rect, Rectangle(9, 19, 51, 41));
  EXPECT_EQ(rects[0].currentPen.color, Color::Blue());
  EXPECT_EQ(rects[0].currentPen.width, 0);
  EXPECT_EQ(rects[0].currentBrush.style, BrushStyle::None);
  EXPECT_EQ(rects[1].currentPen.color, Color::Black());
  EXPECT_EQ(device.GetPen(), before);
}

}  // namespace

// The indexed lookups against a plain walk of the node list, over overlapping boxes of
// mixed sizes (some unplaced), before and after boxes move and the list changes.
namespace {

GraphNode* PlainFindAt(const Graph& graph, Point p) {
  for (GraphNode* node : graph.Nodes()) {
    if (node->Contains(p)) return node;
  }
  return nullptr;
}

std::vector<GraphNode*> PlainIntersecting(const Graph& graph, const Rectangle& rect) {
  std::vector<GraphNode*> found;
  for (GraphNode* node : graph.Nodes()) {
    if (node->Rect().Intersects(rect)) found.push_back(node);
  }
  return found;
}

}  // namespace

TEST(GraphIndexTest, IndexedLookupsAnswerAsThePlainWalk) {
  Graph graph;
  uint32_t seed = 3;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % range);
  };
  for (int i = 0; i < 600; ++i) {
    auto* node = new GraphNode(i, nullptr, 0);
    graph.AddNode(node);
    if (i % 37 == 0) continue;  // left unplaced
    const int32_t x = next(3000) - 500;
    const int32_t y = next(2000) - 300;
    // Mostly small boxes, now and then a wide or tall one spanning many cells.
    const int32_t w = i % 50 == 1 ? 1500 : 20 + next(120);
    const int32_t h = i % 50 == 2 ? 1200 : 10 + next(40);
    node->PlaceRect(Rectangle(x, y, x + w, y + h));
  }
  auto compare = [&](const char* stage) {
    SCOPED_TRACE(stage);
    for (int i = 0; i < 4000; ++i) {
      const Point p{next(3800) - 700, next(2800) - 500};
      ASSERT_EQ(graph.FindNodeAt(p), PlainFindAt(graph, p)) << p.x << "," << p.y;
    }
    // Box corners and edges, where inclusive bounds matter.
    for (GraphNode* node : graph.Nodes()) {
      const Rectangle& r = node->Rect();
      for (const Point p : {Point{r.left, r.top}, Point{r.right, r.bottom},
                            Point{r.right + 1, r.top}, Point{r.left, r.bottom + 1}}) {
        ASSERT_EQ(graph.FindNodeAt(p), PlainFindAt(graph, p)) << p.x << "," << p.y;
      }
    }
    for (int i = 0; i < 300; ++i) {
      const int32_t x = next(3800) - 700;
      const int32_t y = next(2800) - 500;
      const Rectangle rect(x, y, x + next(900), y + next(600));
      ASSERT_EQ(graph.NodesIntersecting(rect), PlainIntersecting(graph, rect));
    }
    const Rectangle none(5000, 5000, 4000, 4000);  // empty
    EXPECT_TRUE(graph.NodesIntersecting(none).empty());
  };
  compare("placed");

  int moved = 0;
  for (GraphNode* node : graph.Nodes()) {
    if (++moved % 3 == 0) node->MoveRect(next(400) - 200, next(300) - 150);
    if (moved % 11 == 0) node->SetRect(Rectangle(0, 0, 2000, 1500));  // overlaps all
  }
  compare("moved");

  // Taking nodes out and putting them back at the end changes which lies on top.
  std::vector<GraphNode*> taken;
  int n = 0;
  for (GraphNode* node : graph.Nodes()) {
    if (++n % 5 == 0) taken.push_back(node);
  }
  for (GraphNode* node : taken) graph.RemoveNode(node);
  compare("removed");
  for (GraphNode* node : taken) graph.AddNode(node);
  compare("added back");

  graph.Nodes().Sort([](ListObject* a, ListObject* b) {
    return static_cast<GraphNode*>(b)->Id() - static_cast<GraphNode*>(a)->Id();
  });
  compare("sorted");
}

TEST(GraphIndexTest, EmptyGraphAndUnplacedNodesFindNothing) {
  Graph graph;
  EXPECT_EQ(graph.FindNodeAt({0, 0}), nullptr);
  EXPECT_TRUE(graph.NodesIntersecting(Rectangle(-10, -10, 10, 10)).empty());
  graph.AddNode(new GraphNode(1, nullptr, 0));
  EXPECT_EQ(graph.FindNodeAt({0, 0}), nullptr);
  // Extreme coordinates neither overflow the grid nor lose the box.
  auto* far = new GraphNode(2, nullptr, 0);
  graph.AddNode(far);
  far->PlaceRect(Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  EXPECT_EQ(graph.FindNodeAt({INT32_MAX, INT32_MIN}), far);
  EXPECT_EQ(graph.NodesIntersecting(Rectangle(0, 0, 1, 1)), std::vector<GraphNode*>{far});
}

}  // namespace zuv::found2_test
