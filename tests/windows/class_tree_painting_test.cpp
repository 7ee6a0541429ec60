// Painting a window's class tree as recorded drawing calls: the window and its overview,
// the colouring by boxes per class in each window, the clip, the box style by view and
// the marks, the printed layout, and the display options that rebuild the tree.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "class_tree_view_fixture.h"
#include "model/view.h"
#include "support/stored_settings_setup.h"
#include "windows/class_box_drawing.h"

namespace zuv::paint_test {
namespace {

// One letter or word a call: P pen, B brush, R rect, L line, F font, C text colour,
// T:<text> text.
std::string Calls(const RecordingOutputDevice& device) {
  // The words stand in drawing order, so comparing this string checks the sequence of the calls
  // and not only their number.
  std::string text;
  for (const DrawEntry& e : device.Entries()) {
    if (!text.empty()) text += " ";
    switch (e.call) {
      case DrawCall::SetPen:
        text += "P";
        break;
      case DrawCall::SetBrush:
        text += "B";
        break;
      case DrawCall::Rect:
        text += "R";
        break;
      case DrawCall::Line:
        text += "L";
        break;
      case DrawCall::SetFont:
        text += "F";
        break;
      case DrawCall::SetTextColor:
        text += "C";
        break;
      case DrawCall::Text:
        text += "T:" + e.text;
        break;
      default:
        // A call not listed above still leaves a mark, so an unexpected one makes the comparison
        // fail instead of vanishing.
        text += "?";
        break;
    }
  }
  return text;
}

// Writes a node as its name with its children in brackets, as in B(D(E)). The kind decides the
// cast, since Object() serves classes and instances alike. A node with two parents is written out
// under each of them, so the text can name more boxes than the layout holds. The recursion ends
// only because the graph has no cycles.
std::string Describe(GraphNode* node) {
  std::string text =
      node->Kind() == 0
          ? std::string(static_cast<ModelClass*>(node->Object())->GetOwnName().View())
          : "i:" + std::string(static_cast<Instance*>(node->Object())->GetName().View());
  if (node->Children().Count() == 0) return text;
  text += "(";
  bool first = true;
  for (GraphNode* child : node->Children()) {
    text += (first ? "" : ",") + Describe(child);
    first = false;
  }
  return text + ")";
}

// Each root is followed by a space, the last one too, which is why the expected texts end in one.
std::string Shape(const ClassTreeLayout& layout) {
  std::string text;
  for (GraphNode* root : layout.Roots()) text += Describe(root) + " ";
  return text;
}

// Large enough to hold the small trees painted with it, so the clip leaves nothing out.
const Rectangle kEverything(-10000, -10000, 10000, 10000);
// The alternative box: face, then three pens of two lines each.
const std::string kAltBox = "B P R P L L P L L P L L";

// The windows are locals of the tests and point at ob; as a member of the fixture it outlives
// them.
class PaintClassTree : public PaintFixture {
 protected:
  Objectbase ob;
};

TEST_F(PaintClassTree, PaintsTheTreeOnTheWindowAndItsOverview) {
  // The name set here comes back in the window caption checked further down.
  SetUpSettings(ob, [&](StoredSettings& s) { s.name = "shop"; });
  ModelClass* shape = MakeClass(ob, "Shape");
  ModelClass* circle = MakeClass(ob, "Circle");
  ob.AddInheritance(shape, circle, 0, 1, "");
  TreeViewWindow window(&ob, nullptr, "w");
  window.withOverview = true;
  ClassTreeView(window).Refresh();
  ClassTreeLayout& layout = *window.layout;
  ASSERT_EQ(layout.Edges().Count(), 1);
  GraphEdge* edge =
      layout.Edges().First() ? static_cast<GraphEdge*>(layout.Edges().First()->item) : nullptr;
  ASSERT_NE(edge, nullptr);
  ASSERT_FALSE(edge->Rect().IsEmpty());
  const Rectangle s = layout.FindNodeOfObject(shape)->Rect();
  const Rectangle c = layout.FindNodeOfObject(circle)->Rect();
  // The record starts afresh, so the calls compared below come from Paint alone.
  window.device.Clear();

  ClassTreeView(window).Paint(kEverything);

  // The line and its handle, then each box with its name.
  EXPECT_EQ(Calls(window.device),
            "P L " + kAltBox + " " + kAltBox + " F C T:Shape " + kAltBox + " F C T:Circle");
  // Edges are painted before boxes, so entry 0 is the edge's line; the lines after it belong to
  // the handle and the boxes.
  const auto lines = window.device.EntriesOf(DrawCall::Line);
  // The line runs from the middle of the parent's right side to the middle of the child's left
  // side.
  EXPECT_EQ(lines[0].points, (std::vector<Point>{{s.right, s.top + (s.bottom - s.top) / 2},
                                                 {c.left, c.top + (c.bottom - c.top) / 2}}));
  EXPECT_EQ(lines[0].currentPen, app_.GetPen1());
  const auto rects = window.device.EntriesOf(DrawCall::Rect);
  // The handle is drawn in the same style as a class box, so it adds a rectangle of its own in
  // front of the two boxes.
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].rect, edge->Rect());
  EXPECT_EQ(rects[1].rect, s);
  EXPECT_EQ(rects[2].rect, c);
  const auto texts = window.device.EntriesOf(DrawCall::Text);
  EXPECT_EQ(texts[0].points[0], (Point{s.left + 6, s.top + 6}));
  EXPECT_EQ(texts[1].points[0], (Point{c.left + 6, c.top + 6}));
  EXPECT_EQ(texts[0].color, app_.GetColor5());
  EXPECT_EQ(window.caption, "ZUV - shop -");

  // The overview: plain boxes in pen 3 and brush 4, the old tools back, then the line.
  EXPECT_EQ(Calls(window.overview), "P B R R P B P L");
  // The indexes follow the string above: 0 and 1 choose the tools, 2 and 3 are the boxes, 4 and 5
  // put the old tools back, 6 and 7 are the edge. Nothing had been selected before, so the old
  // tools equal a default Pen and Brush.
  const auto& o = window.overview.Entries();
  EXPECT_EQ(o[2].currentPen, app_.GetPen3());
  EXPECT_EQ(o[2].currentBrush, app_.GetBrush4());
  EXPECT_EQ(o[4].pen, Pen{});
  EXPECT_EQ(o[5].brush, Brush{});

  // No handles when the objectbase hides them.
  ob.GetLayoutOptions().showInheritanceHandles = false;
  window.device.Clear();
  // There is no Refresh in between: the option takes effect at painting time on the layout already
  // built.
  ClassTreeView(window).Paint(kEverything);
  EXPECT_EQ(window.device.Count(DrawCall::Rect), 2u);
}

// B and C are roots, and D has both as bases. With display mode 0 D gets a box under each of them
// and E hangs from the first only, five boxes in all; with mode 1 the single box of D is shared,
// which makes four.
class PaintDiamond : public PaintClassTree {
 protected:
  // D derives from B and C; E derives from D.
  PaintDiamond() {
    b = MakeClass(ob, "B");
    c = MakeClass(ob, "C");
    d = MakeClass(ob, "D");
    e = MakeClass(ob, "E");
    ob.AddInheritance(b, d, 0, 1, "");
    ob.AddInheritance(c, d, 0, 1, "");
    ob.AddInheritance(d, e, 0, 1, "");
  }
  // Gives the colour of the first text that matches, so with two boxes of a class the second is
  // not looked at. A missing name records a failure and returns a default colour, which lets the
  // test run on.
  static Color ColourOf(const RecordingOutputDevice& device, const std::string& name) {
    for (const auto& [text, colour] : ColouredTexts(device)) {
      if (text == name) return colour;
    }
    ADD_FAILURE() << name << " not drawn";
    return {};
  }
  ModelClass* b;
  ModelClass* c;
  ModelClass* d;
  ModelClass* e;
};

TEST_F(PaintDiamond, EachWindowColoursByItsOwnBoxesOfAClass) {
  TreeViewWindow single(&ob, nullptr, "single");
  TreeViewWindow multiple(&ob, nullptr, "multiple");
  multiple.displayMode = 1;
  ClassTreeView(single).Refresh();
  EXPECT_EQ(d->GetTreeOccurrences(), 2);
  EXPECT_EQ(e->GetTreeOccurrences(), 1);
  ClassTreeView(multiple).Refresh();  // the last tree built counts once
  // The count is kept on the class and not in the window, so this second build overwrites the 2
  // left by the first. A paint of the first window that relied on it would colour D as shown once.
  EXPECT_EQ(d->GetTreeOccurrences(), 1);

  struct Case {
    bool restricted;
    TreeViewWindow* window;
    int shownTwice;  // colour of D, and of B
    int shownOnce;
  };
  // The colours are palette indexes: 1 and 2 for a class with two boxes in the window, 5 and 6 for
  // one box, the second of each pair when the user may not modify the class. The restricted rows
  // must stay last, because the restriction is not undone between cases.
  const Case cases[] = {{false, &single, 1, 5},
                        {false, &multiple, 5, 5},
                        {true, &single, 2, 6},
                        {true, &multiple, 6, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.restricted ? "restricted " : "") +
                 (k.window == &single ? "single" : "multiple"));
    // True only for the first restricted row; after that D can no longer be modified and the setup
    // is not repeated.
    if (k.restricted && d->MayModifyOverride()) {
      BecomeRestrictedUser();
      for (ModelClass* cls : {b, c, d, e}) cls->SetOwnerGroupName("Nobody");
      ASSERT_FALSE(d->MayModifyOverride());
    }
    k.window->device.Clear();
    ClassTreeView(*k.window).Paint(kEverything);
    const auto texts = ColouredTexts(k.window->device);
    EXPECT_EQ(texts.size(), k.window == &single ? 5u : 4u);
    // Each box of D is checked here, as ColourOf would only see the first.
    for (const auto& [text, colour] : texts) {
      if (text == "D") {
        EXPECT_EQ(colour, app_.GetPalette().GetColor(k.shownTwice));
      }
    }
    EXPECT_EQ(ColourOf(k.window->device, "B"), app_.GetPalette().GetColor(k.shownOnce));
  }
}

TEST_F(PaintDiamond, OnlyBoxesMeetingTheClipArePainted) {
  TreeViewWindow window(&ob, nullptr, "w");
  // A handle is drawn with six lines of its own. Without handles an edge costs exactly one line,
  // which the count below depends on.
  ob.GetLayoutOptions().showInheritanceHandles = false;
  ClassTreeView(window).Refresh();
  const Rectangle bBox = window.layout->FindNodeOfObject(b)->Rect();
  ClassTreeView(window).PaintTo(window.device, bBox);
  EXPECT_EQ(window.device.DrawnTexts(), (std::vector<std::string>{"B"}));
  // Six lines for the one box, and one per edge reaching it; the last edge is always
  // drawn. C's edge lies away from B and is passed over.
  size_t edges = 0;
  // The list is walked to its end to find the last edge, which is painted whatever the clip is.
  const GraphEdge* last = nullptr;
  for (const GraphEdge* edge : window.layout->Edges()) last = edge;
  for (const GraphEdge* edge : window.layout->Edges()) {
    const bool reaches = TreeEdgeExtent(*edge, false).Intersects(bBox);
    if (edge->From()->Object() == c) {
      EXPECT_FALSE(reaches);
    }
    if (reaches || edge == last) ++edges;
  }
  // Makes sure that the clip really leaves out an edge; otherwise the line count would prove
  // nothing about clipping.
  EXPECT_LT(edges, static_cast<size_t>(window.layout->Edges().Count()));
  EXPECT_EQ(window.device.Count(DrawCall::Line), edges + 6u);

  window.device.Clear();
  ClassTreeView(window).PaintTo(window.device, Rectangle(-50, -50, -40, -40));
  // Only the texts are checked, since the last edge is drawn even for an area that meets nothing.
  EXPECT_TRUE(window.device.DrawnTexts().empty());
  window.device.Clear();
  // A window without a layout is painted as nothing at all, not even the last edge.
  window.layout.reset();
  ClassTreeView(window).PaintTo(window.device, kEverything);
  EXPECT_TRUE(window.device.Entries().empty());
  window.layout = std::make_unique<ClassTreeLayout>();
}

// The edge lines a paint of the area drew (handles hidden: a pen and a line an edge, before
// any box), and the lines a walk of every edge of the layout says reach the area.
std::vector<std::vector<Point>> EdgeLinesDrawn(const RecordingOutputDevice& device) {
  std::vector<std::vector<Point>> lines;
  for (const DrawEntry& entry : device.Entries()) {
    if (entry.call == DrawCall::Line) lines.push_back(entry.points);
    // A box starts by setting a brush, so the first call that is neither a pen nor a line ends the
    // edges. Without this stop the lines of the boxes would be collected too.
    if (entry.call != DrawCall::Line && entry.call != DrawCall::SetPen) break;
  }
  return lines;
}
// The reference to compare a paint with: it tests every edge in turn and keeps the order of the
// layout, so the order of the drawn lines is checked as well.
std::vector<std::vector<Point>> EdgeLinesReaching(const ClassTreeLayout& layout,
                                                  const Rectangle& area) {
  std::vector<std::vector<Point>> lines;
  const GraphEdge* last = nullptr;
  for (const GraphEdge* edge : layout.Edges()) last = edge;
  for (const GraphEdge* edge : layout.Edges()) {
    // The last edge is kept even when it lies outside the area, to match what the painting does.
    if (edge != last && !TreeEdgeExtent(*edge, false).Intersects(area)) continue;
    const Rectangle& p = edge->From()->Rect();
    const Rectangle& c = edge->To()->Rect();
    lines.push_back(
        {{p.right, p.top + (p.bottom - p.top) / 2}, {c.left, c.top + (c.bottom - c.top) / 2}});
  }
  return lines;
}

// The layout is changed through its nodes and edges with no Refresh between the paints, so nothing
// that one paint works out may be reused by the next once the layout has changed.
TEST_F(PaintDiamond, APaintAfterTheLayoutChangedInPlaceFindsWhatReachesTheAreaNow) {
  TreeViewWindow window(&ob, nullptr, "w");
  ob.GetLayoutOptions().showInheritanceHandles = false;
  ClassTreeView(window).Refresh();
  ClassTreeLayout& layout = *window.layout;
  GraphNode* eNode = layout.FindNodeOfObject(e);
  std::vector<GraphNode*> dNodes;
  for (GraphNode* node : layout.Nodes()) {
    if (node->Object() == d) dNodes.push_back(node);
  }
  // The default display mode gives D a box under B and another under C.
  ASSERT_EQ(dNodes.size(), 2u);
  auto paint = [&](const Rectangle& area) {
    window.device.Clear();
    ClassTreeView(window).PaintTo(window.device, area);
  };
  // A copy of E's rectangle, moved to where no box lies yet; E itself stays in place until later.
  Rectangle far = eNode->Rect();
  far.Move(5000, 5000);
  // Painting before the change matters: it gives anything remembered between paints the chance to
  // be out of date afterwards.
  paint(far);
  const size_t edgesBefore = static_cast<size_t>(layout.Edges().Count());
  EXPECT_EQ(EdgeLinesDrawn(window.device), EdgeLinesReaching(layout, far));
  EXPECT_EQ(EdgeLinesDrawn(window.device).size(), 1u);  // only the last edge, always drawn

  // E's box moves far away: the edges to it now reach there.
  eNode->MoveRect(5000, 5000);
  paint(far);
  EXPECT_EQ(EdgeLinesDrawn(window.device), EdgeLinesReaching(layout, far));
  // More than one line means that the edge to E is found at its new place in addition to the last
  // edge.
  EXPECT_GT(EdgeLinesDrawn(window.device).size(), 1u);
  EXPECT_EQ(window.device.DrawnTexts(), (std::vector<std::string>{"E"}));

  // One box of D leaves the layout with its edges: the other box is D's only one now,
  // and its colour says so.
  const Rectangle dBox = dNodes[1]->Rect();
  paint(dBox);
  // Taken while D still has two boxes and compared at the end with the colour after the removal.
  const Color twice = ColourOf(window.device, "D");
  GraphNode* gone = dNodes[0];
  // The neighbours are copied first, so that the loops below do not walk the lists from which
  // Disconnect is taking entries.
  std::vector<GraphNode*> parents, children;
  for (GraphNode* parent : gone->Parents()) parents.push_back(parent);
  for (GraphNode* child : gone->Children()) children.push_back(child);
  for (GraphNode* parent : parents) layout.Disconnect(parent, gone);
  for (GraphNode* child : children) layout.Disconnect(gone, child);
  ASSERT_LT(static_cast<size_t>(layout.Edges().Count()), edgesBefore);
  // The node is removed only after its edges are gone, since an edge refers to the nodes at both
  // ends. Once out of the layout it belongs to the test, which deletes it.
  ASSERT_TRUE(layout.RemoveNode(gone));
  delete gone;
  paint(dBox);
  EXPECT_EQ(EdgeLinesDrawn(window.device), EdgeLinesReaching(layout, dBox));
  // Palette entry 1 stands for a class with two boxes in the window and 5 for one with a single
  // box, so D has to change from one to the other.
  EXPECT_EQ(twice, app_.GetPalette().GetColor(1));
  EXPECT_EQ(ColourOf(window.device, "D"), app_.GetPalette().GetColor(5));
}

TEST_F(PaintDiamond, BoxStyleFollowsTheViewAndMarksFollowTheClass) {
  View view;
  // Only B is in the view, which leaves D, the class painted below, outside it.
  view.AddClass(b, true);
  TreeViewWindow window(&ob, nullptr, "w");
  window.view = &view;
  // The node is in no layout; PaintClassBox draws from the node and class it is given.
  GraphNode node(0, d, 0);
  node.PlaceRect(Rectangle(0, 0, 80, 40));
  struct Case {
    const char* name;
    std::function<void()> setup;
    size_t lines;
  };
  // Each setup adds to the ones before it and none is undone, so the order of the rows counts. The
  // raised box has 6 lines; the library mark adds 6, the template mark 4, the abstract mark 2 and
  // the hidden subclasses 3, up to 21.
  const Case cases[] = {
      {"outside a shown view: engraved", [] {}, 10},
      {"exclusive view: raised", [&] { window.exclusive = true; }, 6},
      {"library class", [&] { d->SetLibraryClass(true); }, 6 + 6},
      {"template too", [&] { d->SetTemplate(true); }, 6 + 6 + 4},
      {"abstract too", [&] { d->SetAbstractFlag(true); }, 6 + 6 + 4 + 2},
      {"subclasses hidden too", [&] { d->ShowSubclasses(false, false); }, 6 + 6 + 4 + 2 + 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.setup();
    window.device.Clear();
    ClassTreeView(window).PaintClassBox(window.device, node, *d, 1);
    EXPECT_EQ(window.device.Count(DrawCall::Line), k.lines);
    EXPECT_EQ(window.device.DrawnTexts(), (std::vector<std::string>{"D"}));
  }
  window.view = nullptr;
}

TEST_F(PaintClassTree, PrintedLayoutDrawsEdgesAcrossOrDown) {
  ModelClass* shape = MakeClass(ob, "Shape");
  ModelClass* circle = MakeClass(ob, "Circle");
  auto* instance = new Instance("theShape");
  shape->AddInstance(instance);
  // The layout is put together by hand and never arranged, so the rectangles placed below are the
  // ones painted.
  ClassTreeLayout layout;
  auto* parent = new GraphNode(0, shape, 0);
  auto* child = new GraphNode(0, circle, 0);
  auto* leaf = new GraphNode(0, instance, 1);
  for (GraphNode* n : {parent, child, leaf}) layout.AddNode(n);
  layout.Connect(parent, child);
  layout.Connect(parent, leaf);
  parent->PlaceRect(Rectangle(0, 0, 40, 20));
  child->PlaceRect(Rectangle(100, 0, 140, 20));
  leaf->PlaceRect(Rectangle(100, 50, 140, 70));

  struct Case {
    bool vertical;
    std::vector<Point> toClass;
    std::vector<Point> toInstance;
  };
  // Across, a line leaves the parent at the middle of its right side, (40, 10), and meets the
  // child's left side. Down, it leaves at the middle of the bottom, (20, 20), and meets the middle
  // of the child's top, (120, 0) or (120, 50). The boxes stay where they are; only the ends of the
  // lines change.
  const Case cases[] = {{false, {{40, 10}, {100, 10}}, {{40, 10}, {100, 60}}},
                        {true, {{20, 20}, {120, 0}}, {{20, 20}, {120, 50}}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vertical ? "vertical" : "horizontal");
    RecordingOutputDevice device;
    ClassTreeView::PaintForPrinting(device, &layout, false, k.vertical);
    const auto lines = device.EntriesOf(DrawCall::Line);
    // Two lines in all also means that the three printed boxes add none, unlike boxes on the
    // screen.
    ASSERT_EQ(lines.size(), 2u);  // no handles in print
    EXPECT_EQ(lines[0].points, k.toClass);
    EXPECT_EQ(lines[0].currentPen, app_.GetPen1());
    EXPECT_EQ(lines[1].points, k.toInstance);
    EXPECT_EQ(lines[1].currentPen, app_.GetPen2());  // dotted to an instance
    // The names come in the order in which the nodes were added.
    EXPECT_EQ(device.DrawnTexts(), (std::vector<std::string>{"Shape", "Circle", "theShape"}));
  }
}

TEST_F(PaintDiamond, DisplayOptionsReplaceTheLayoutAndRebuildIt) {
  TreeViewWindow window(&ob, nullptr, "w");
  struct Case {
    const char* name;
    std::function<void()> run;
    int32_t mode;
    bool sort;
    const char* shape;
  };
  // The rows run in turn on one window, so the mode carries over: sorting leaves it at the 0 set
  // by the row before. In the first row D and E are written twice but have one box each, shared by
  // B and C.
  const Case cases[] = {
      {"multiple", [&] { ClassTreeView(window).SetMultipleInheritance(true); }, 1, false,
       "B(D(E)) C(D(E)) "},
      {"single", [&] { ClassTreeView(window).SetMultipleInheritance(false); }, 0, false,
       "B(D(E)) C(D) "},
      {"sorted", [&] { ClassTreeView(window).SetSortAlphabetically(true); }, 0, true,
       "B(D(E)) C(D) "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A stray node marks the old layout.
    window.AddNode(b, 0);
    k.run();
    // Had the old layout been kept, the stray node would make this 2.
    EXPECT_EQ(window.CountNodesOf(b), 1);
    EXPECT_EQ(window.displayMode, k.mode);
    EXPECT_EQ(window.sortGraph, k.sort);
    EXPECT_EQ(Shape(*window.layout), k.shape);
    // Four boxes when D is shared, five when it is repeated under C.
    EXPECT_EQ(window.layout->Nodes().Count(), k.mode == 1 ? 4 : 5);
    EXPECT_EQ(d->GetTreeOccurrences(), k.mode == 1 ? 1 : 2);
  }
  // Sorting puts the roots in name order: a root named A comes first.
  ModelClass* a = MakeClass(ob, "A");
  ClassTreeView(window).SetSortAlphabetically(true);
  EXPECT_EQ(static_cast<GraphNode*>(window.layout->Roots().First()->item)->Object(), a);
  // A still exists, but without sorting the roots go back to the order of creation, where B comes
  // before it.
  ClassTreeView(window).SetSortAlphabetically(false);
  EXPECT_EQ(static_cast<GraphNode*>(window.layout->Roots().First()->item)->Object(), b);
}

// A generated tree painted through clip areas of several shapes: exactly the boxes meeting
// the area are drawn, in the order of the whole painting, and every edge with an end in
// the area is drawn.
TEST_F(PaintClassTree, ClippedPaintingDrawsWhatMeetsTheArea) {
  std::vector<ModelClass*> classes;
  // A fixed seed gives the same tree in each run.
  uint32_t seed = 5;
  for (int i = 0; i < 120; ++i) {
    classes.push_back(MakeClass(ob, "K" + std::to_string(i)));
    // K0 to K3 get no base and become the roots.
    if (i >= 4) {
      seed = seed * 1103515245u + 12345u;
      // The remainder by i picks one of the classes before this one, so a class is never its own
      // base and no cycle can arise. The shift drops the low bits, which repeat quickly in a
      // generator of this kind. With at most one base a class has a single box.
      ob.AddInheritance(classes[(seed >> 8) % static_cast<uint32_t>(i)], classes.back(), 0, 1, "");
    }
  }
  TreeViewWindow window(&ob, nullptr, "w");
  ob.GetLayoutOptions().showInheritanceHandles = true;
  ClassTreeView(window).Refresh();
  const ClassTreeLayout& layout = *window.layout;
  const Rectangle all = layout.Bounds();
  const int32_t w = all.right - all.left;
  const int32_t h = all.bottom - all.top;
  const GraphNode* middle = window.layout->Nodes().ItemAt(layout.Nodes().Count() / 2);
  struct Case {
    const char* name;
    Rectangle clip;
  };
  // The edges of a rectangle belong to it: the column is 4 units wide, the row 2 high, and the
  // point, with equal corners, still covers one unit and must find its box.
  const Case cases[] = {
      {"whole", all},
      {"top left quarter", Rectangle(all.left, all.top, all.left + w / 2, all.top + h / 2)},
      {"thin column", Rectangle(all.left + w / 3, all.top, all.left + w / 3 + 3, all.bottom)},
      {"thin row", Rectangle(all.left, all.top + h / 2, all.right, all.top + h / 2 + 1)},
      {"one box", middle->Rect()},
      {"one point",
       Rectangle(middle->Rect().left, middle->Rect().top, middle->Rect().left, middle->Rect().top)},
      {"outside", Rectangle(all.right + 100, all.bottom + 100, all.right + 200, all.bottom + 200)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<std::string> expected;
    // The expected names come from testing every node in layout order, so a box that is missing,
    // extra or out of turn makes the comparison fail.
    for (const GraphNode* node : layout.Nodes()) {
      if (node->Rect().Intersects(k.clip)) {
        expected.push_back(static_cast<ModelClass*>(node->Object())->GetName().Str());
      }
    }
    window.device.Clear();
    ClassTreeView(window).PaintTo(window.device, k.clip);
    EXPECT_EQ(window.device.DrawnTexts(), expected);
    // The ends are stored as pairs of numbers, which have the ordering that a set needs.
    std::set<std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>> lines;
    for (const DrawEntry& e : window.device.EntriesOf(DrawCall::Line)) {
      lines.insert({{e.points[0].x, e.points[0].y}, {e.points[1].x, e.points[1].y}});
    }
    for (const GraphEdge* edge : layout.Edges()) {
      const Rectangle& p = edge->From()->Rect();
      const Rectangle& c = edge->To()->Rect();
      const Point a{p.right, p.top + (p.bottom - p.top) / 2};
      const Point b{c.left, c.top + (c.bottom - c.top) / 2};
      // The check goes one way only: an edge with an end in the area has to be drawn. Other lines
      // are allowed, since the record also holds those of boxes and handles and the last edge, and
      // an edge that merely crosses the area is not checked here.
      if (k.clip.Contains(a) || k.clip.Contains(b)) {
        EXPECT_TRUE(lines.count({{a.x, a.y}, {b.x, b.y}})) << edge->From()->Id();
      }
    }
  }
}

}  // namespace
}  // namespace zuv::paint_test
