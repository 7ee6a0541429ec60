// Building the QRV diagram from the model: cells, bounds, placements and clashes, the
// selection across rebuilds, links and their removal, lookups and the end squares.
#include <gtest/gtest.h>

#include <limits>

#include "qrv_fixture.h"

namespace zuv::qrv_test {
namespace {

class QrvModel : public QrvFixture {};

TEST_F(QrvModel, EmptyObjectbaseGetsTheMinimalCellAndWidenedBounds) {
  diagram.Rebuild(window);
  // No names: 12 wide; the height of "W" (16) + 6.
  EXPECT_EQ(diagram.GetCellWidth(), 12);
  EXPECT_EQ(diagram.GetCellHeight(), 22);
  // With no boxes the bounds start from the origin: one cell up and left gives -12 and -22, ten
  // cells right and down plus one give 10 x 12 + 1 = 121 and 10 x 22 + 1 = 221.
  EXPECT_EQ(diagram.Bounds(), Rectangle(-12, -22, 121, 221));
  ASSERT_EQ(window.scrollRanges.size(), 1u);
  EXPECT_EQ(window.scrollRanges[0], diagram.Bounds());
}

TEST_F(QrvModel, CellFollowsTheWidestQualifiedName) {
  MakeClass("Shape", 1, 1);
  // The wider name sets the cell for both classes. Its box in column 3 ends at pixel 4 x 84 - 1 =
  // 335, and with 840 + 1 the right bound becomes 1176. Shape in column 1 starts at 84, and one
  // cell less gives the left bound 0.
  MakeClass("Rectangle", 3, 1);
  diagram.Rebuild(window);
  EXPECT_EQ(diagram.GetCellWidth(), 9 * 8 + 12);
  // 72 / 4 + 6 = 24 is above 16 + 6.
  EXPECT_EQ(diagram.GetCellHeight(), 24);
  // The bounds of both boxes, one cell more up and left, ten more right and down.
  EXPECT_EQ(diagram.Bounds(), Rectangle(0, 0, 4 * 84 - 1 + 840 + 1, 2 * 24 - 1 + 240 + 1));
}

TEST_F(QrvModel, ThreeCellRectanglesOfANode) {
  // 88 + 12 is 100 and 34 + 6 is 40; the height taken from the width, 88 / 4 + 6 = 28, is lower
  // and does not count.
  SetCell(88, 34);  // cells of 100 x 40
  ModelClass* a = MakeClass("A", 2, 3);
  diagram.Rebuild(window);
  const QrvNode& node = *diagram.FindNodeOfClass(a);
  EXPECT_EQ(diagram.BoundsCell(node), Rectangle(200, 120, 299, 159));
  EXPECT_EQ(diagram.BoxCell(node), Rectangle(200, 120, 300, 160));
  EXPECT_EQ(diagram.VisibilityCell(node), Rectangle(200, 120, 299, 159));
  // Hits go by grid cell: the box cell's last pixel row belongs to the next cell.
  EXPECT_EQ(diagram.FindNodeAtPoint({299, 159}), &node);
  // 300 / 100 is column 3, one past A's column 2, although the box cell reaches to x = 300.
  EXPECT_EQ(diagram.FindNodeAtPoint({300, 159}), nullptr);
}

TEST_F(QrvModel, MeasuringNothingStillGivesAUsableCell) {
  // Text of no size leaves only the margins, 12 and 6, so the cell is not zero and points can
  // still be divided by it.
  SetCell(0, 0);
  ModelClass* a = MakeClass("A", -1, 2);
  diagram.Rebuild(window);
  EXPECT_EQ(diagram.GetCellWidth(), 12);
  EXPECT_EQ(diagram.GetCellHeight(), 6);
  // -1 / 12 rounds down to column -1 and 12 / 6 is row 2, which is A's cell.
  EXPECT_EQ(diagram.FindNodeAtPoint({-1, 12}), diagram.FindNodeOfClass(a));
  EXPECT_FALSE(diagram.HitEndSquare({0, 0}, window));
}

TEST_F(QrvModel, ALaterClassOnATakenCellMovesTwoRowsBelowTheBottomOnce) {
  // The order of the classes decides who keeps the cell: A comes first and stays, B and C have to
  // give way. D wants a free cell and is not moved, though it comes after them.
  ModelClass* a = MakeClass("A", 2, 3);
  ModelClass* b = MakeClass("B", 2, 3);
  ModelClass* c = MakeClass("C", 2, 3);
  ModelClass* d = MakeClass("D", 0, 0);
  diagram.Rebuild(window);
  EXPECT_EQ(GridOf(a), (Point{2, 3}));
  // After A the bottom is row 3, after B row 5.
  EXPECT_EQ(GridOf(b), (Point{2, 5}));
  EXPECT_EQ(GridOf(c), (Point{2, 7}));
  EXPECT_EQ(GridOf(d), (Point{0, 0}));
  // Written back, so the next rebuild finds them apart.
  EXPECT_EQ(b->GetQrvPositionY(), 5);
  EXPECT_EQ(c->GetQrvPositionY(), 7);
  diagram.Rebuild(window);
  EXPECT_EQ(GridOf(c), (Point{2, 7}));
}

TEST_F(QrvModel, ViewPlacementsAreReadCreatedAndWrittenBack) {
  ModelClass* a = MakeClass("A", 4, 4);
  ModelClass* b = MakeClass("B", 5, 5);
  ModelClass* outside = MakeClass("C", 6, 6);
  View* view = MakeView("V", {a, b});
  // The placement (3, 1) differs from A's own position (4, 4), so the check tells which of the two
  // was read. B gets none, to show how one is created.
  a->ViewPositions().Append(new ViewPosition(view, 3, 1));
  window.view = view;

  window.exclusive = true;
  diagram.Rebuild(window);
  EXPECT_EQ(diagram.Nodes().Count(), 2);
  EXPECT_EQ(GridOf(a), (Point{3, 1}));
  // First shown in the view: a new placement at (0, 0); its own position is not used.
  EXPECT_EQ(GridOf(b), (Point{0, 0}));
  ASSERT_NE(b->FindViewPlacement(view), nullptr);
  EXPECT_EQ(b->GetQrvPositionX(), 5);
  EXPECT_EQ(diagram.FindNodeOfClass(outside), nullptr);

  // Not exclusive: every class, positions still from the placements.
  window.exclusive = false;
  diagram.Rebuild(window);
  EXPECT_EQ(diagram.Nodes().Count(), 3);
  EXPECT_EQ(GridOf(a), (Point{3, 1}));
  EXPECT_EQ(GridOf(outside), (Point{0, 3}));  // (0, 0) taken by B: two rows below A's row
  ViewPosition* placed = outside->FindViewPlacement(view);
  ASSERT_NE(placed, nullptr);
  // The move off the taken cell is written to the placement, while the class's own row stays 6.
  // With a view set, the rebuild leaves the own positions alone.
  EXPECT_EQ(placed->GetRow(), 3);
  EXPECT_EQ(outside->GetQrvPositionY(), 6);
}

TEST_F(QrvModel, SelectionAndQueuedClassesSurviveARebuild) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 1, 0);
  ModelClass* c = MakeClass("C", 2, 0);
  diagram.Rebuild(window);
  // A comes in by the flag on its node and C only by the queue; the rebuild has to join both into
  // one selection.
  diagram.FindNodeOfClass(a)->SetSelectedFlag(true);
  diagram.PendingSelection().push_back(c);
  diagram.Rebuild(window);
  EXPECT_TRUE(diagram.FindNodeOfClass(a)->IsSelected());
  EXPECT_FALSE(diagram.FindNodeOfClass(b)->IsSelected());
  EXPECT_TRUE(diagram.FindNodeOfClass(c)->IsSelected());
  // The queue is emptied by the rebuild, so a later one does not select C again after the user has
  // deselected it.
  EXPECT_TRUE(diagram.PendingSelection().empty());
  std::vector<ModelClass*> selected;
  EXPECT_TRUE(diagram.CollectSelectedClasses(selected));
  EXPECT_EQ(selected, (std::vector<ModelClass*>{a, c}));
  EXPECT_GT(window.hoverCleared, 0);
}

// Plain integer division would turn -1 / 10 into 0 and put points just left of the origin in
// column 0; here it gives -1, and -11 / 10 gives -2. A cell size of 0 gives 0 instead of dividing,
// and a quotient beyond 32 bits stops at 2147483647.
TEST_F(QrvModel, PixelToGridRoundsDown) {
  struct Case {
    int64_t a;
    int64_t b;
    int32_t grid;
  } cases[] = {{-1, 10, -1},  {19, 10, 1}, {0, 10, 0}, {-10, 10, -1},
               {-11, 10, -2}, {20, 10, 2}, {5, 0, 0},  {int64_t{1} << 40, 1, 2147483647}};
  for (const Case& c : cases) {
    EXPECT_EQ(QrvDiagram::PixelToGrid(c.a, c.b), c.grid) << c.a << " / " << c.b;
  }
}

TEST_F(QrvModel, LinksNeedBothNodes) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  Relation* ab = Relate(a, b);
  // Only A is in the exclusive view, so B has no node and the relation cannot be drawn.
  window.view = MakeView("V", {a});
  window.exclusive = true;
  diagram.Rebuild(window);
  EXPECT_EQ(diagram.Links().Count(), 0);
  EXPECT_EQ(diagram.AddRelationLink(ab), nullptr);
  EXPECT_EQ(diagram.AddRelationLink(nullptr), nullptr);
  // A missing node or a missing relation gives null and creates nothing, so callers have to check
  // the result.
  EXPECT_EQ(diagram.CreateLink(diagram.FindNodeOfClass(a), nullptr, ab), nullptr);
  EXPECT_EQ(diagram.CreateLink(diagram.FindNodeOfClass(a), diagram.FindNodeOfClass(a), nullptr),
            nullptr);
}

TEST_F(QrvModel, RemovingANodeDeletesItsLinksButKeepsTheRelations) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  Relate(a, b);
  Relate(b, a);
  Relate(a, a);
  Relation* bb = Relate(b, b);
  diagram.Rebuild(window);
  ASSERT_EQ(diagram.Links().Count(), 4);
  // Both pointers are fetched before the removal, because A can no longer be looked up afterwards.
  QrvNode* na = diagram.FindNodeOfClass(a);
  QrvNode* nb = diagram.FindNodeOfClass(b);
  EXPECT_EQ(na->Children().Count(), 2);  // B and itself
  ASSERT_TRUE(diagram.RemoveNode(na));
  // Of the four links three touch A, the two to and from B and A's loop, so only B's loop is left.
  EXPECT_EQ(diagram.Links().Count(), 1);
  EXPECT_EQ(diagram.Links().First()->item, LinkOf(bb));
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 4);
  EXPECT_EQ(nb->Parents().Count(), 1);  // only its own loop
  EXPECT_EQ(nb->Children().Count(), 1);
  int sideEntries = 0;
  for (int side = 0; side < kSideCount; ++side) sideEntries += SideList(*nb, side).Count();
  EXPECT_EQ(sideEntries, 2);  // the loop, at both of its ends
  EXPECT_EQ(diagram.FindNodeOfClass(a), nullptr);
  // The node is out of the diagram but still exists, so asking again is answered with false.
  EXPECT_FALSE(diagram.RemoveNode(na));
  EXPECT_FALSE(diagram.RemoveNode(nullptr));
  // RemoveNode only detaches the node; the caller has to delete it.
  delete na;
}

TEST_F(QrvModel, RemoveLinkDeletesTheRelationOnlyWhenAskedAndRemoveLinkBetweenNever) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  // Two relations with the same ends, so a removal has to go by the relation and not just by the
  // pair of nodes.
  Relation* first = Relate(a, b);
  Relation* second = Relate(a, b);
  diagram.Rebuild(window);
  QrvNode* na = diagram.FindNodeOfClass(a);
  QrvNode* nb = diagram.FindNodeOfClass(b);
  // Takes away the link of second only. The relation stays in the list, and a repeated call finds
  // no link and returns false.
  EXPECT_TRUE(diagram.RemoveLinkBetween(na, nb, second));
  EXPECT_FALSE(diagram.RemoveLinkBetween(na, nb, second));
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 2);
  // This form deletes the relation as well, so first must not be used from here on.
  EXPECT_TRUE(diagram.RemoveLink(na, nb, first));
  EXPECT_EQ(diagram.Links().Count(), 0);
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 1);
  EXPECT_EQ(ob.GetRelationLists().Relations().First()->item, second);
  EXPECT_FALSE(diagram.RemoveLink(na, nb, nullptr));
  EXPECT_EQ(na->Children().Count(), 0);
  // B stands to the right of A, so the links left A on its right side and reached B on its left;
  // both entries must be gone along with the links.
  EXPECT_EQ(SideList(*na, kSideRight).Count(), 0);
  EXPECT_EQ(SideList(*nb, kSideLeft).Count(), 0);
}

TEST_F(QrvModel, SelectionOperations) {
  ModelClass* a = MakeClass("A", 0, 0);
  ModelClass* b = MakeClass("B", 2, 0);
  Relation* ab = Relate(a, b);
  diagram.Rebuild(window);
  QrvNode* na = diagram.FindNodeOfClass(a);
  QrvNode* nb = diagram.FindNodeOfClass(b);
  QrvLink* link = LinkOf(ab);

  diagram.SelectAll();
  diagram.SelectNodeExclusive(nb, window);  // flips B off, A off as well
  EXPECT_FALSE(na->IsSelected());
  EXPECT_FALSE(nb->IsSelected());
  EXPECT_EQ(window.popupNode, nb);

  // A is off at this point, so the toggle turns it on; the link selection that follows then has a
  // selected node and a popup node to clear.
  diagram.SelectNodeExclusive(na, window);
  diagram.SelectLinkExclusive(ab, link, window);
  EXPECT_TRUE(ab->IsSelected());
  EXPECT_TRUE(link->IsSelected());
  EXPECT_FALSE(na->IsSelected());
  EXPECT_EQ(window.selectedLink, link);
  EXPECT_EQ(window.popupNode, nullptr);
  EXPECT_EQ(window.GetSelectedLinkRelation(), ab);
  diagram.SelectLinkExclusive(ab, link, window);  // a second press deselects
  EXPECT_FALSE(ab->IsSelected());

  // Selects once more, because the press before it has left ClearSelection nothing to clear.
  diagram.SelectLinkExclusive(ab, link, window);
  diagram.ClearSelection(window);
  EXPECT_FALSE(ab->IsSelected());
  EXPECT_EQ(window.selectedLink, nullptr);

  // Window points are converted first; a repaint is asked for.
  window.scroll = {diagram.GetCellWidth() * 2, 0};
  // With the view scrolled by two cells, window point (1, 1) lies just inside column 2, where B
  // is.
  diagram.ToggleNodeAtPoint({1, 1}, window);
  EXPECT_TRUE(nb->IsSelected());
  EXPECT_EQ(window.redraws, (std::vector<int32_t>{1}));
  // Even with the scroll added this point hits no node, so the selection stays and no second
  // redraw is asked for.
  diagram.ToggleNodeAtPoint({-500, -500}, window);
  EXPECT_EQ(window.redraws.size(), 1u);

  // The band holds A's box cell (which reaches one pixel into the next cell).
  window.band = Rectangle(0, 0, diagram.GetCellWidth(), diagram.GetCellHeight());
  diagram.ClearSelection(window);
  // B is selected by hand outside the band, to separate the two steps: the frame marks A and
  // leaves the selection of B, and SelectMarkedNodes then reduces the selection to the marked
  // nodes.
  nb->SetSelectedFlag(true);
  diagram.SelectNodesInFrame(window);
  EXPECT_TRUE(na->IsSelected());
  EXPECT_TRUE(nb->IsSelected());  // kept, but not marked
  diagram.SelectMarkedNodes();
  EXPECT_TRUE(na->IsSelected());
  EXPECT_FALSE(nb->IsSelected());
}

TEST_F(QrvModel, EndSquaresOfASelectedLinkGrowWithTheCell) {
  struct Case {
    int32_t charWidth;
    int32_t cellWidth;
    int32_t square;
  } cases[] = {{88, 100, 8}, {108, 120, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cellWidth);
    // The previous round has cleared the diagram at its end, so nothing in it refers to the
    // relations and classes deleted here.
    ob.GetRelationLists().DeleteAllRelations();
    ob.GetClassList().DeleteAll();
    SetCell(c.charWidth, 16);
    ModelClass* a = MakeClass("A", 0, 0);
    ModelClass* b = MakeClass("B", 2, 0);
    Relation* ab = Relate(a, b);
    diagram.Rebuild(window);
    ASSERT_EQ(diagram.GetCellWidth(), c.cellWidth);
    // For the cell 100 wide the height is 88 / 4 + 6 = 28, above 16 + 6, so mid is 14 and the
    // expected frame is (100, 10, 108, 18). For 120 it is 33, mid is 16, and the frame is (120,
    // 12, 129, 20).
    const int32_t mid = diagram.GetCellHeight() / 2;
    const Point from{c.cellWidth, mid};
    // Only a selected relation has squares.
    window.pressPoint = {from.x + c.square, from.y};
    EXPECT_FALSE(diagram.HitEndSquare(window.pressPoint, window));
    ab->SetSelected(true);
    EXPECT_TRUE(diagram.HitEndSquare(window.pressPoint, window));
    EXPECT_EQ(window.endDrag.link, LinkOf(ab));
    EXPECT_EQ(window.endDrag.slotNode, diagram.FindNodeOfClass(a));
    EXPECT_EQ(window.endDrag.relationNode, nullptr);
    EXPECT_EQ(window.endDrag.frame,
              Rectangle(from.x, mid - c.square / 2, from.x + c.square, mid + c.square / 2));
    window.pressPoint = {from.x + c.square + 1, from.y};
    EXPECT_FALSE(diagram.HitEndSquare(window.pressPoint, window));
    // The to end, left of B's box: the drop turns the relation into a slot.
    window.pressPoint = {2 * c.cellWidth - 1, mid};
    EXPECT_TRUE(diagram.HitEndSquare(window.pressPoint, window));
    EXPECT_EQ(window.endDrag.relationNode, diagram.FindNodeOfClass(b));
    EXPECT_EQ(window.endDrag.slotNode, nullptr);
    diagram.Clear();
  }
}

TEST_F(QrvModel, ClassesStoredAtTheIntegerExtremesStillShow) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  ModelClass* far = MakeClass("Far", kMax, kMax);
  ModelClass* low = MakeClass("Low", kMin, kMin);
  // Shares the highest cell with Far, so it has to move; two rows further down would not fit in 32
  // bits, and the diagram must still find it another row.
  ModelClass* twin = MakeClass("Twin", kMax, kMax);
  Relate(far, low);
  diagram.Rebuild(window);
  const Rectangle bounds = diagram.Bounds();
  for (ModelClass* cls : {far, low, twin}) {
    QrvNode* node = diagram.FindNodeOfClass(cls);
    ASSERT_NE(node, nullptr);
    const Rectangle box = diagram.BoxCell(*node);
    // Column 2147483647 times the cell width is far beyond 32 bits; a box that is still exactly
    // one cell wide shows that its edges have neither wrapped nor collapsed.
    EXPECT_EQ(box.right - box.left, diagram.GetCellWidth());
    EXPECT_TRUE(bounds.Contains(box.TopLeft()));
  }
  EXPECT_EQ(far->GetQrvPositionX(), kMax);
  EXPECT_NE(twin->GetQrvPositionY(), kMax);  // moved off the taken cell
  // Empties the recording first, so the names looked for below come from this paint alone.
  device.Clear();
  diagram.Paint(window, device, bounds);
  const std::vector<std::string> texts = device.DrawnTexts();
  for (const char* name : {"Far", "Low", "Twin"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
  }
  diagram.MeasurePrintExtent(true, false);
  EXPECT_GT(diagram.GetPrintExtent().right, diagram.GetPrintExtent().left);
}

}  // namespace
}  // namespace zuv::qrv_test
