// Relation lines: the sides a link takes, the order on one side, the attachment points,
// the router each pair of end points calls for, the self loop and the pens.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "foundation/drawing_palette.h"
#include "qrv_fixture.h"

namespace zuv::qrv_test {
namespace {

class QrvRouting : public QrvFixture {
 protected:
  // A cell of 100 x 40: one-character names 88 wide, lines 34 high.
  QrvRouting() { SetCell(88, 34); }

  // Which side list of the node holds the link; 4 when none.
  static int SideOf(QrvNode* node, QrvLink* link) {
    for (int side = 0; side < kSideCount; ++side) {
      if (SideList(*node, side).Find(link)) return side;
    }
    return kSideCount;
  }
  // The side lists the rebuild made equal those of one link at a time, node by node in the
  // rebuild's order; and each link's place on a side is the one a walk of the list finds.
  void ExpectSidesAsOneLinkAtATime() {
    diagram.Rebuild(window);
    auto sides = [&] {
      std::vector<std::vector<const ListObject*>> all;
      for (GraphNode* node : diagram.Nodes()) {
        for (int side = 0; side < kSideCount; ++side) {
          std::vector<const ListObject*> list;
          for (const ObjectList::Node* it = SideList(*static_cast<QrvNode*>(node), side).First();
               it; it = it->next) {
            list.push_back(it->item);
          }
          all.push_back(list);
        }
      }
      return all;
    };
    const auto rebuilt = sides();
    for (GraphNode* node : diagram.Nodes()) {
      for (int side = 0; side < kSideCount; ++side) {
        SideList(*static_cast<QrvNode*>(node), side).Clear();
      }
    }
    for (GraphNode* node : diagram.Nodes()) {
      for (QrvLink* link : diagram.Links()) {
        if (link->FromNode() == node && link->ToNode()) {
          diagram.AssignLinkSides(link->FromNode(), link->ToNode(), link);
        }
      }
    }
    EXPECT_EQ(sides(), rebuilt);
    for (GraphNode* graphNode : diagram.Nodes()) {
      auto* node = static_cast<QrvNode*>(graphNode);
      for (int side = 0; side < kSideCount; ++side) {
        const auto s = static_cast<QrvNode::Side>(side);
        int32_t k = 0;
        for (const ObjectList::Node* it = SideList(*node, side).First(); it; it = it->next, ++k) {
          EXPECT_EQ(node->SidePosition(s, it->item), k);
        }
        for (QrvLink* link : diagram.Links()) {
          if (!SideList(*node, side).Find(link)) {
            EXPECT_EQ(node->SidePosition(s, link), -1);
          }
        }
      }
    }
  }
  // The lines drawn, as (x1, y1, x2, y2).
  static std::vector<Rectangle> Lines(const RecordingOutputDevice& d) {
    std::vector<Rectangle> lines;
    for (const DrawEntry& e : d.EntriesOf(DrawCall::Line)) {
      lines.emplace_back(e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y);
    }
    return lines;
  }
};

TEST_F(QrvRouting, SidesFollowWhereTheToBoxLies) {
  struct Case {
    int32_t toX;
    int32_t toY;
    int fromSide;
    int toSide;
  } cases[] = {
      {5, 5, kSideRight, kSideTop},    {7, 5, kSideRight, kSideLeft},
      {3, 5, kSideLeft, kSideRight},   {5, 3, kSideTop, kSideBottom},
      {7, 3, kSideRight, kSideBottom}, {3, 3, kSideLeft, kSideBottom},
      {5, 7, kSideBottom, kSideTop},   {7, 7, kSideRight, kSideTop},
      {3, 7, kSideLeft, kSideTop},
  };
  ModelClass* x = MakeClass("X", 0, 0);
  ModelClass* y = MakeClass("Y", 0, 0);
  Relation* relation = Relate(x, y);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to " << c.toX << "," << c.toY);
    auto* from = new QrvNode(0, x, 0);
    auto* to = new QrvNode(0, y, 0);
    from->PlaceRect(Rectangle(5, 5, 5, 5));
    to->PlaceRect(Rectangle(c.toX, c.toY, c.toX, c.toY));
    diagram.AddNode(from);
    diagram.AddNode(to);
    QrvLink* link = diagram.CreateLink(from, to, relation);
    diagram.AssignLinkSides(from, to, link);
    diagram.AssignLinkSides(from, to, link);  // again: still once in each list
    EXPECT_EQ(SideOf(from, link), c.fromSide);
    EXPECT_EQ(SideOf(to, link), c.toSide);
    int entries = 0;
    for (QrvNode* node : {from, to}) {
      for (int side = 0; side < kSideCount; ++side) entries += SideList(*node, side).Count();
    }
    EXPECT_EQ(entries, 2);
    diagram.Clear();
  }
}

TEST_F(QrvRouting, AMovedNodeGetsItsLinksSidesAgain) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 3, 0);
  Relation* relation = Relate(a, b);
  diagram.Rebuild(window);
  QrvNode* nb = diagram.FindNodeOfClass(b);
  QrvLink* link = LinkOf(relation);
  EXPECT_EQ(SideOf(nb, link), kSideLeft);
  nb->PlaceRect(Rectangle(0, 4, 0, 4));  // straight below A now
  diagram.RelinkNode(nb);
  EXPECT_EQ(SideOf(diagram.FindNodeOfClass(a), link), kSideBottom);
  EXPECT_EQ(SideOf(nb, link), kSideTop);
}

TEST_F(QrvRouting, ALoopLeavesRightAndEntersTop) {
  ModelClass* a = MakeClass("A", 1, 1);
  Relate(a, a);
  diagram.Rebuild(window);
  QrvNode* node = diagram.FindNodeOfClass(a);
  EXPECT_EQ(SideList(*node, kSideRight).Count(), 1);
  EXPECT_EQ(SideList(*node, kSideTop).Count(), 1);
}

TEST_F(QrvRouting, ThreeLinksShareASideInQuarters) {
  ModelClass* a = MakeClass("A", 0, 0);
  std::vector<Relation*> relations;
  for (int i = 1; i <= 3; ++i)
    relations.push_back(Relate(a, MakeClass(std::string(1, 'A' + i), 2 * i, 0)));
  diagram.Rebuild(window);
  ASSERT_EQ(diagram.GetCellWidth(), 100);
  ASSERT_EQ(diagram.GetCellHeight(), 40);
  QrvNode* node = diagram.FindNodeOfClass(a);
  const int32_t expectedY[] = {10, 20, 30};
  for (int i = 0; i < 3; ++i) {
    Point p;
    int side = -1;
    ASSERT_TRUE(RelationWalkStepB(*node, LinkOf(relations[i]), diagram.GetCellSize(), p, side));
    EXPECT_EQ(side, kSideRight);
    EXPECT_EQ(p, (Point{100, expectedY[i]})) << i;
  }
}

TEST_F(QrvRouting, OrderOnASideByPositionAndAngle) {
  // N at (5, 5); every target to the right, so all leave through N's right side, which
  // runs from the largest angle (highest) down.
  ModelClass* n = MakeClass("N", 5, 5);
  ModelClass* up = MakeClass("U", 8, 3);
  ModelClass* down = MakeClass("D", 8, 7);
  ModelClass* upFar = MakeClass("F", 9, 3);
  // Inserted in the reverse of the expected order.
  Relation* toFar = Relate(n, upFar);
  Relation* toDown = Relate(n, down);
  Relation* toUp = Relate(n, up);
  diagram.Rebuild(window);
  ObjectList& right = SideList(*diagram.FindNodeOfClass(n), kSideRight);
  ASSERT_EQ(right.Count(), 3);
  // Same vertical direction: the nearer column first; else by angle, upper first.
  EXPECT_EQ(right.ItemAt(1), LinkOf(toUp));
  EXPECT_EQ(right.ItemAt(2), LinkOf(toFar));
  EXPECT_EQ(right.ItemAt(3), LinkOf(toDown));
}

TEST_F(QrvRouting, LinksBetweenTheSameTwoBoxesKeepOrderAtTheToEndAndReverseAtTheFromEnd) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 3, 0);
  Relation* first = Relate(a, b);
  Relation* second = Relate(a, b);
  diagram.Rebuild(window);
  ObjectList& fromSide = SideList(*diagram.FindNodeOfClass(a), kSideRight);
  ObjectList& toSide = SideList(*diagram.FindNodeOfClass(b), kSideLeft);
  EXPECT_EQ(fromSide.ItemAt(1), LinkOf(second));
  EXPECT_EQ(fromSide.ItemAt(2), LinkOf(first));
  EXPECT_EQ(toSide.ItemAt(1), LinkOf(first));
  EXPECT_EQ(toSide.ItemAt(2), LinkOf(second));
}

TEST_F(QrvRouting, RouterByEndPointsWithTheMarkerOnTheLongerLeg) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 4, 4);
  Relation* relation = Relate(a, b);
  diagram.Rebuild(window);
  diagram.SetShowLabels(false);
  QrvLink* link = LinkOf(relation);
  struct Case {
    const char* router;
    Point from;
    Point to;
    int fromSide;
    std::vector<Rectangle> lines;
    std::vector<Point> marker;  // tip first
  } cases[] = {
      {"vertical",
       {100, 20},
       {110, 200},
       kSideBottom,
       {{100, 20, 100, 200}},
       {{100, 110}, {96, 102}, {104, 102}}},
      {"vertical up",
       {100, 200},
       {110, 20},
       kSideTop,
       {{100, 200, 100, 20}},
       {{100, 110}, {96, 118}, {104, 118}}},
      {"horizontal",
       {100, 20},
       {300, 25},
       kSideRight,
       {{100, 20, 300, 20}},
       {{200, 20}, {192, 16}, {192, 24}}},
      {"horizontal left",
       {300, 20},
       {100, 25},
       kSideLeft,
       {{300, 20, 100, 20}},
       {{200, 20}, {208, 16}, {208, 24}}},
      {"down right, wide",
       {100, 20},
       {400, 100},
       kSideRight,
       {{100, 20, 400, 20}, {400, 20, 400, 100}},
       {{250, 20}, {242, 16}, {242, 24}}},
      {"down right, tall",
       {100, 20},
       {150, 300},
       kSideRight,
       {{100, 20, 150, 20}, {150, 20, 150, 300}},
       {{150, 160}, {146, 152}, {154, 152}}},
      {"up right",
       {100, 300},
       {400, 20},
       kSideRight,
       {{100, 300, 400, 300}, {400, 300, 400, 20}},
       {{250, 300}, {242, 296}, {242, 304}}},
      {"down left",
       {400, 20},
       {150, 300},
       kSideLeft,
       {{400, 20, 150, 20}, {150, 20, 150, 300}},
       {{150, 160}, {146, 152}, {154, 152}}},
      {"up left",
       {400, 300},
       {100, 250},
       kSideLeft,
       {{400, 300, 100, 300}, {100, 300, 100, 250}},
       {{250, 300}, {258, 296}, {258, 304}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.router);
    RecordingOutputDevice d;
    diagram.Route(c.from, c.to, c.fromSide, 0, *link, d, false, false);
    std::vector<Rectangle> lines = Lines(d);
    // The end symbols follow the segments; only the segments are compared.
    lines.resize(std::min(lines.size(), c.lines.size()));
    EXPECT_EQ(lines, c.lines);
    const std::vector<DrawEntry> markers = d.EntriesOf(DrawCall::Polygon);
    ASSERT_EQ(markers.size(), 2u);  // under and over the line
    EXPECT_EQ(markers[0].points, c.marker);
    EXPECT_EQ(markers[1].points, c.marker);
  }
}

TEST_F(QrvRouting, LinesOnlyDrawsSegmentsAndLeavesTheMarkerRect) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 4, 0);
  Relation* relation = Relate(a, b, RelationKind::kReference, "n");
  diagram.Rebuild(window);
  QrvLink* link = LinkOf(relation);
  link->SetMarkerRect(Rectangle(1, 2, 3, 4));
  RecordingOutputDevice d;
  diagram.DrawOutline(d);
  EXPECT_EQ(d.Count(DrawCall::Polygon), 0u);
  EXPECT_EQ(d.Count(DrawCall::Text), 0u);
  EXPECT_EQ(d.Count(DrawCall::Line), 1u);
  EXPECT_EQ(d.Count(DrawCall::Rect), 2u);  // the two box cells
  EXPECT_EQ(link->GetMarkerRect(), Rectangle(1, 2, 3, 4));
}

TEST_F(QrvRouting, TheSelfLoopGrowsWithHowLowItLeaves) {
  ModelClass* a = MakeClass("A", 1, 1);
  Relation* first = Relate(a, a);
  Relation* second = Relate(a, a);
  diagram.Rebuild(window);
  diagram.SetShowLabels(false);
  // Box (100, 40) to (200, 80). The later loop leaves the right side higher (y 53) and
  // enters the top further right (x 166): it runs inside the first.
  struct Case {
    Relation* relation;
    std::vector<Rectangle> lines;
  } cases[] = {
      {first, {{200, 66, 266, 66}, {266, 66, 266, -26}, {266, -26, 133, -26}, {133, -26, 133, 40}}},
      {second,
       {{200, 53, 253, 53}, {253, 53, 253, -13}, {253, -13, 166, -13}, {166, -13, 166, 40}}},
  };
  for (const Case& c : cases) {
    RecordingOutputDevice d;
    QrvNode* node = diagram.FindNodeOfClass(a);
    Point from;
    Point to;
    ASSERT_TRUE(
        RelationWalkStepA(*node, LinkOf(c.relation), kSideRight, diagram.GetCellSize(), from));
    ASSERT_TRUE(RelationWalkStepA(*node, LinkOf(c.relation), kSideTop, diagram.GetCellSize(), to));
    diagram.Route(from, to, kSideRight, kSideTop, *LinkOf(c.relation), d, true, false);
    EXPECT_EQ(Lines(d), c.lines);
  }
}

TEST_F(QrvRouting, PensByKindOnScreenAndInPrint) {
  const DrawingPalette& palette = CurrentPalette();
  ModelClass* a = MakeClass("A", 0, 0);
  struct Case {
    RelationKind kind;
    int screen;
    int print;
  } cases[] = {{RelationKind::kInheritance, 9, 12},
               {RelationKind::kContainment, 8, 11},
               {RelationKind::kReference, 10, 13}};
  for (const Case& c : cases) {
    Relation relation(a, a, c.kind, nullptr);
    RecordingOutputDevice d;
    QrvDiagram::SelectRelationPen(d, &relation, false);
    EXPECT_EQ(d.GetPen(), palette.GetPen(c.screen));
    QrvDiagram::SelectRelationPen(d, &relation, true);
    EXPECT_EQ(d.GetPen(), palette.GetPen(c.print));
  }
  // On screen the kinds differ by colour, in print by line style.
  EXPECT_NE(palette.GetPen(9).color, palette.GetPen(8).color);
  EXPECT_NE(palette.GetPen(12).style, palette.GetPen(11).style);
  EXPECT_NE(palette.GetPen(11).style, palette.GetPen(13).style);
}

TEST_F(QrvRouting, DisplayOptionsFilterByKind) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 3, 0);
  Relate(a, b, RelationKind::kInheritance);
  Relate(a, b, RelationKind::kContainment);
  Relate(a, b, RelationKind::kReference);
  diagram.Rebuild(window);
  struct Case {
    bool derivation;
    bool containment;
    bool reference;
    size_t lines;
  } cases[] = {{true, true, true, 3},
               {false, true, true, 2},
               {false, false, true, 1},
               {false, false, false, 0}};
  for (const Case& c : cases) {
    diagram.SetShowDerivation(c.derivation);
    diagram.SetShowContainment(c.containment);
    diagram.SetShowReference(c.reference);
    RecordingOutputDevice d;
    diagram.DrawOutline(d);
    EXPECT_EQ(d.Count(DrawCall::Line), c.lines);
  }
}

// A rebuild orders the lines at every side as assigning them one at a time would: boxes in
// few rows and columns (lines along a row or column, boxes in line with each other), many
// lines at one box, several between one pair, lines of a box to itself.
TEST_F(QrvRouting, RebuildOrdersEverySideAsOneLinkAtATimeDoes) {
  std::mt19937 random(20261217);
  std::vector<ModelClass*> classes;
  for (int c = 0; c < 60; ++c) {
    classes.push_back(MakeClass("C" + std::to_string(c), static_cast<int32_t>(random() % 8),
                                static_cast<int32_t>(random() % 6)));
  }
  for (int r = 0; r < 300; ++r) {
    // A third of them at the first class; now and then a class to itself.
    ModelClass* from = r % 3 == 0 ? classes[0] : classes[random() % classes.size()];
    ModelClass* to = r % 17 == 0 ? from : classes[random() % classes.size()];
    Relate(from, to, r % 4 == 0 ? RelationKind::kInheritance : RelationKind::kReference);
  }
  ExpectSidesAsOneLinkAtATime();
}

TEST_F(QrvRouting, AStarOrdersItsSidesAsOneLinkAtATimeDoes) {
  // One root among 120 classes, lines both ways; boxes share its row and column, and those
  // placed on a cell taken already land on one row below, some on one cell, so that every
  // key and every tie of the order is met on sides longer than a walk is used for.
  ModelClass* root = MakeClass("R", 6, 2);
  for (int c = 0; c < 120; ++c) {
    const int32_t x = c % 13;
    const int32_t y = (c / 13) % 5;
    ModelClass* cls = MakeClass("C" + std::to_string(c), x, y);
    if (c % 5 == 0) {
      Relate(root, cls);
    } else {
      Relate(cls, root, c % 2 ? RelationKind::kInheritance : RelationKind::kReference);
    }
  }
  ExpectSidesAsOneLinkAtATime();
}

TEST_F(QrvRouting, LongSidesOrderAsOneLinkAtATimeDoes) {
  // Sides of hundreds of lines: boxes around the root in its row and column and on both
  // sides of them, many on one cell, a few far out.
  ModelClass* root = MakeClass("R", 20, 12);
  for (int c = 0; c < 700; ++c) {
    int32_t x = c % 41;
    int32_t y = (c / 41) % 25;
    if (c % 97 == 0) x = -100000 * (c % 3 + 1);
    if (c % 89 == 0) y = 200000 * (c % 2 ? 1 : -1);
    if (c % 7 == 0) x = 20;
    ModelClass* cls = MakeClass("C" + std::to_string(c), x, y);
    if (c % 3 == 0) {
      Relate(root, cls);
    } else {
      Relate(cls, root, c % 2 ? RelationKind::kInheritance : RelationKind::kReference);
    }
  }
  ExpectSidesAsOneLinkAtATime();
  // Longer than the sides a compare sorts.
  QrvNode* box = diagram.FindNodeOfClass(root);
  int32_t longest = 0;
  for (int side = 0; side < kSideCount; ++side) {
    longest = std::max(longest, SideList(*box, side).Count());
  }
  EXPECT_GE(longest, 256);
}

TEST_F(QrvRouting, LinesEndWhereTheSidesSayAfterTheListsChange) {
  // Many lines at one box, ties and loops among them: the ends a rebuild keeps in its links
  // give the lines a walk of the sides gives, and so do they once the lists change.
  ModelClass* root = MakeClass("R", 6, 2);
  std::vector<ModelClass*> classes{root};
  for (int c = 0; c < 90; ++c) {
    classes.push_back(MakeClass("C" + std::to_string(c), c % 13, (c / 13) % 5));
    if (c % 3) {
      Relate(root, classes.back());
    } else {
      Relate(classes.back(), root, RelationKind::kInheritance);
    }
  }
  Relate(classes[5], classes[5]);
  Relate(classes[5], classes[9]);
  diagram.Rebuild(window);
  auto painted = [&](bool walked) {
    if (walked) {
      for (QrvLink* link : diagram.Links()) link->Places() = {};
    }
    device.Clear();
    diagram.Paint(window, device, diagram.Bounds());
    return Lines(device);
  };
  EXPECT_EQ(painted(false), painted(true));
  QrvNode* box = diagram.FindNodeOfClass(root);
  int side = 0;
  for (int s = 1; s < kSideCount; ++s) {
    if (SideList(*box, s).Count() > SideList(*box, side).Count()) side = s;
  }
  // Longer than a side that is walked.
  ASSERT_GT(SideList(*box, side).Count(), 16);
  struct Change {
    const char* name;
    std::function<void()> make;
  } changes[] = {
      {"a line moved to the end of its side",
       [&] { SideList(*box, side).MoveToEnd(SideList(*box, side).First()->item); }},
      {"a line listed on the first side too",
       [&] { SideList(*box, kSideLeft).Prepend(SideList(*box, side).Last()->item); }},
      {"a side emptied", [&] { SideList(*box, side).Clear(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    diagram.Rebuild(window);
    box = diagram.FindNodeOfClass(root);
    const std::vector<Rectangle> before = painted(false);
    change.make();
    const std::vector<Rectangle> kept = painted(false);
    EXPECT_EQ(kept, painted(true));
    EXPECT_NE(kept, before);
  }
}

}  // namespace
}  // namespace zuv::qrv_test
