// The class-tree view's hit tests on a built tree: the box and the line under a point,
// and the slot row under a point of a box that shows its slots.
#include <string>

#include "class_tree_view_fixture.h"

namespace zuv::paint_test {
namespace {

class ClassTreeHits : public PaintFixture {
 protected:
  // Shape shows its slots x and y; Circle derives from it; Shape has the instance s.
  ClassTreeHits() {
    shape = MakeClass(ob, "Shape");
    circle = MakeClass(ob, "Circle");
    ob.AddInheritance(shape, circle, 0, 1, "");
    x = AddSlot(shape, "x");
    y = AddSlot(shape, "y");
    shape->ShowSlots(true);
    instance = new Instance("s");
    shape->AddInstance(instance);
    window.showInstances = true;
    ClassTreeView(window).Refresh();
  }
  GraphNode* NodeOf(const ListObject* object) const {
    return window.layout->FindNodeOfObject(object);
  }

  Objectbase ob;
  TreeViewWindow window{&ob, nullptr, "w"};
  ModelClass* shape;
  ModelClass* circle;
  Slot* x;
  Slot* y;
  Instance* instance;
};

TEST_F(ClassTreeHits, BoxesAndLinesUnderAPoint) {
  const Rectangle s = NodeOf(shape)->Rect();
  const Rectangle c = NodeOf(circle)->Rect();
  GraphEdge* toCircle = nullptr;
  for (GraphEdge* edge : window.layout->Edges()) {
    if (edge->To() == NodeOf(circle)) toCircle = edge;
  }
  ASSERT_NE(toCircle, nullptr);
  const Rectangle handle = toCircle->Rect();
  ASSERT_FALSE(handle.IsEmpty());
  const Rectangle bounds = window.layout->Bounds();
  struct Case {
    const char* name;
    Point point;
    const GraphNode* node;
    const GraphEdge* edge;
  };
  const Case cases[] = {
      {"top left of a box", s.TopLeft(), NodeOf(shape), nullptr},
      {"bottom right of a box", {c.right, c.bottom}, NodeOf(circle), nullptr},
      {"instance box", NodeOf(instance)->Rect().TopLeft(), NodeOf(instance), nullptr},
      {"middle of a handle",
       {(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2},
       nullptr,
       toCircle},
      {"outside everything", {bounds.right + 50, bounds.bottom + 50}, nullptr, nullptr},
  };
  const ClassTreeView view(window);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(view.NodeAt(k.point), k.node);
    if (!k.node) {
      EXPECT_EQ(view.EdgeAt(k.point), k.edge);
    }
  }
}

TEST_F(ClassTreeHits, SlotRowsOfABoxShowingItsSlots) {
  const GraphNode& node = *NodeOf(shape);
  const Rectangle r = node.Rect();
  // The name row and one row a slot, each (height - 6) / 3 high, below a top of 6.
  const int32_t row = (r.bottom - r.top - 6) / 3;
  ASSERT_GT(row, 0);
  struct Case {
    const char* name;
    int32_t y;
    const Slot* slot;
  };
  const Case cases[] = {
      {"name row", r.top + 6, nullptr},
      {"first slot row", r.top + 6 + row, x},
      {"last point of the first slot row", r.top + 6 + 2 * row - 1, x},
      {"second slot row", r.top + 6 + 2 * row, y},
      {"below the rows", r.top + 6 + 3 * row, nullptr},
  };
  const ClassTreeView view(window);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(view.SlotAt(node, {r.left + 10, k.y}), k.slot);
  }
  // No rows: a box not showing its slots, an instance's box, a box too low for its rows.
  EXPECT_EQ(view.SlotAt(*NodeOf(circle), NodeOf(circle)->Rect().TopLeft()), nullptr);
  EXPECT_EQ(view.SlotAt(*NodeOf(instance), NodeOf(instance)->Rect().TopLeft()), nullptr);
  GraphNode low(0, shape, 0);
  low.PlaceRect(Rectangle(0, 0, 80, 8));
  EXPECT_EQ(view.SlotAt(low, {10, 7}), nullptr);
}

}  // namespace
}  // namespace zuv::paint_test
