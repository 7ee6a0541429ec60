// The QRV window on real mouse events: clicks and drags in a scrolled window, the
// rubber band, end drops, the popup and its commands, painting the feedback, and the
// diagram copied as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include "windows/qrv_fixture.h"
#include "windows/ui/qrv_window.h"

namespace zuv::qrv_test {
namespace {

// Drives a real QrvWindow with Qt mouse events and checks what they do to the model and the
// diagram. A test places classes by cell, calls Show to build the window over the fixture's
// objectbase, turns cells into viewport pixels with PixelOf and sends clicks or drags there.
// Results are read from the classes, the relation lists or the window's own diagram. Show has to
// come before the other helpers, as they all go through the window it makes.
class QrvWindowTest : public QrvFixture {
 protected:
  QrvWindowTest() {
    // Each entry is a number, a tab and the text. A tilde marks the shortcut letter: the popup
    // test expects "~Delete" to appear in the menu as "&Delete".
    LoadMainTexts(
        "1010\t~Open class window\n1016\t~Delete\n1105\tClass ~information...\n"
        "1165\tNew ~relationship...\n1204\t~Edit relationship...\n"
        "1232\t~Paste connected classes into view\n"
        "1132\tUntitled\n1221\tNot opposite.\n");
    LoadSecondTexts("1574\tDelete classes?\n1579\tDelete relation?\n1901\tToo large.\n");
  }
  // Call it after making the classes. The closing rebuild gives them their nodes, which PixelOf
  // and Selected look up. A failed ASSERT here leaves only this helper, not the test that called
  // it.
  void Show() {
    qrv = std::make_unique<QrvWindow>(&ob);
    qrv->resize(400, 300);
    qrv->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qrv.get()));
    qrv->RebuildIfPending();
  }
  QWidget* Viewport() { return qrv->Viewport(); }
  // The shown window's diagram, which is a different object from the fixture's own diagram member.
  QrvDiagram& Diagram() { return qrv->Core().Diagram(); }
  // The pixel of a cell's centre, or of a point inside it, in the scrolled window.
  QPoint PixelOf(int32_t x, int32_t y, QPoint offset = {-1, -1}) {
    const int32_t cw = Diagram().GetCellWidth();
    const int32_t ch = Diagram().GetCellHeight();
    // An offset of (-1, -1) stands for the centre, so that one point cannot be asked for. Other
    // negative offsets lie outside the cell, above and left. With the window scrolled to 11 cells,
    // the centre of column 12 is at 12 * cw - 11 * cw + cw / 2, one and a half cells from the
    // viewport's left edge.
    const QPoint inCell = offset == QPoint(-1, -1) ? QPoint(cw / 2, ch / 2) : offset;
    return QPoint(x * cw - qrv->ScrollArea()->horizontalScrollBar()->value() + inCell.x(),
                  y * ch - qrv->ScrollArea()->verticalScrollBar()->value() + inCell.y());
  }
  // The class needs a node in the rebuilt diagram. Node rectangles count in cells, not pixels, so
  // the corner goes straight to the overload above.
  QPoint PixelOf(const ModelClass* cls) {
    QrvNode* node = Diagram().FindNodeOfClass(cls);
    return PixelOf(node->Rect().left, node->Rect().top);
  }
  bool Selected(const ModelClass* cls) { return Diagram().FindNodeOfClass(cls)->IsSelected(); }
  // The stop halfway makes the window see movement before the end point. The rebuild afterwards
  // lets a test read the diagram at once; plain clicks in the tests do not get one.
  void Drag(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint from, QPoint to) {
    QTest::mousePress(Viewport(), button, mods, from);
    QTest::mouseMove(Viewport(), (from + to) / 2);
    QTest::mouseMove(Viewport(), to);
    QTest::mouseRelease(Viewport(), button, mods, to);
    qrv->RebuildIfPending();
  }
  void ScrollTo(int x, int y) {
    qrv->ScrollArea()->horizontalScrollBar()->setValue(x);
    qrv->ScrollArea()->verticalScrollBar()->setValue(y);
    // A scroll bar clamps its value to its range, so this fails when no class lies far enough away
    // to give room to scroll.
    ASSERT_EQ(qrv->ScrollArea()->horizontalScrollBar()->value(), x);
    ASSERT_EQ(qrv->ScrollArea()->verticalScrollBar()->value(), y);
  }

  // Destroyed before the base fixture's members, so the window goes while its objectbase still
  // exists.
  std::unique_ptr<QrvWindow> qrv;
};

TEST_F(QrvWindowTest, TenPixelsOfWobbleSelectAndElevenDrawARelationToItself) {
  ModelClass* a = MakeClass("Alpha", 1, 1);
  Show();
  // Starting 2 pixels inside the left edge keeps both ends in Alpha's cell: 2 + 11 = 13, and the
  // cell is more than 20 wide. The longer drag therefore starts and ends on the same class.
  const QPoint start = PixelOf(1, 1, {2, Diagram().GetCellHeight() / 2});
  ASSERT_GT(Diagram().GetCellWidth(), 20);
  Drag(Qt::LeftButton, {}, start, start + QPoint(10, 0));
  EXPECT_TRUE(Selected(a));
  EXPECT_EQ(ob.GetRelationLists().Relations().Count(), 0);
  Drag(Qt::LeftButton, {}, start, start + QPoint(11, 0));
  ASSERT_EQ(ob.GetRelationLists().Relations().Count(), 1);
  EXPECT_EQ(ob.GetRelationLists().Relations().GoFirst()->GetFromClass(), a);
  EXPECT_EQ(ob.GetRelationLists().Relations().GoFirst()->GetToClass(), a);
  EXPECT_EQ(Diagram().Links().Count(), 1);  // rebuilt before the next event
}

TEST_F(QrvWindowTest, CtrlClicksOnRealEventsBuildTheSelection) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 3, 1);
  ModelClass* c = MakeClass("C", 5, 1);
  Show();
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, PixelOf(a));
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, PixelOf(b));
  EXPECT_TRUE(Selected(a) && Selected(b) && !Selected(c));
  // Without Ctrl a click replaces the selection instead of adding to it.
  QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PixelOf(c));
  EXPECT_TRUE(!Selected(a) && !Selected(b) && Selected(c));
}

TEST_F(QrvWindowTest, ARubberBandInAScrolledWindowSelectsTheTwoBoxesItEncloses) {
  MakeClass("Near", 0, 0);
  MakeClass("Far", 40, 40);  // room to scroll
  ModelClass* a = MakeClass("A", 12, 14);
  ModelClass* b = MakeClass("B", 13, 15);
  ModelClass* c = MakeClass("C", 15, 14);
  Show();
  const int32_t cw = Diagram().GetCellWidth();
  const int32_t ch = Diagram().GetCellHeight();
  ScrollTo(11 * cw, 13 * ch);
  // From just above and left of A to just below and right of B.
  const QPoint from = PixelOf(12, 14, {-3, -3});
  // Cell (14, 16) starts where B's cell (13, 15) ends, so this is 3 pixels past B's lower right
  // corner. C starts a whole column further right and stays outside.
  const QPoint to = PixelOf(14, 16, {3, 3});
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(Viewport(), to);
  // Taken while the button is still down, since the band is feedback of the drag in progress.
  const QImage shot = Viewport()->grab().toImage();
  // The band is painted where the pointer is (a dotted line: some pixels of its edge).
  int dark = 0;
  for (int y = from.y() + 1; y < to.y(); ++y)
    dark += QColor(shot.pixel(to.x(), y)).lightness() < 128;
  // A quarter of the edge's height is enough, which leaves room for the gaps between the dots.
  EXPECT_GT(dark, (to.y() - from.y()) / 4);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
  EXPECT_TRUE(Selected(a));
  EXPECT_TRUE(Selected(b));
  EXPECT_FALSE(Selected(c));
}

TEST_F(QrvWindowTest, ThreeSelectedBoxesMovedOntoTakenCellsLandTwoAndFourRowsLower) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 2, 1);
  ModelClass* c = MakeClass("C", 3, 1);
  MakeClass("X", 2, 3);
  MakeClass("Y", 3, 3);
  MakeClass("Z", 3, 5);
  Show();
  for (ModelClass* cls : {a, b, c}) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, PixelOf(cls));
  }
  // The drag asks for two rows down. A finds (1, 3) free; B finds X at (2, 3) and goes on to (2,
  // 5); C finds Y at (3, 3), then Z at (3, 5), and ends at (3, 7). Row 4 is free in both columns,
  // so the search goes in steps of two rows.
  Drag(Qt::RightButton, Qt::ControlModifier, PixelOf(a), PixelOf(1, 3));
  EXPECT_EQ((Point{a->GetQrvPositionX(), a->GetQrvPositionY()}), (Point{1, 3}));
  EXPECT_EQ((Point{b->GetQrvPositionX(), b->GetQrvPositionY()}), (Point{2, 5}));
  EXPECT_EQ((Point{c->GetQrvPositionX(), c->GetQrvPositionY()}), (Point{3, 7}));
}

TEST_F(QrvWindowTest, AnEndDroppedInAScrolledWindowMovesToTheClassUnderThePointer) {
  ModelClass* a = MakeClass("A", 10, 10);
  ModelClass* b = MakeClass("B", 13, 10);
  ModelClass* c = MakeClass("C", 13, 13);
  ModelClass* d = MakeClass("D", 1, 1);  // where C would be without the scrolling
  MakeClass("Far", 40, 40);
  Relation* ab = Relate(a, b, RelationKind::kReference, "1");
  Show();
  const int32_t cw = Diagram().GetCellWidth();
  const int32_t ch = Diagram().GetCellHeight();
  ScrollTo(9 * cw, 9 * ch);
  // The line selected; its square at B found through the stand-in's end-drag fields.
  for (QrvLink* link : Diagram().Links()) {
    link->SetSelectedFlag(true);
    link->GetRelation()->SetSelected(true);
  }
  QPoint square(-1, -1);
  const int32_t sx = qrv->ScrollArea()->horizontalScrollBar()->value();
  const int32_t sy = qrv->ScrollArea()->verticalScrollBar()->value();
  // Tries each diagram point within 12 pixels of B's cell until one hits an end square outside any
  // box. The press point is set before each try, and the hit is turned into a viewport pixel by
  // taking off the scroll position.
  for (int32_t x = 13 * cw - 12; x < 14 * cw + 12 && square.x() < 0; ++x) {
    for (int32_t y = 10 * ch - 12; y < 11 * ch + 12 && square.x() < 0; ++y) {
      window.pressPoint = {x, y};
      if (!Diagram().FindNodeAtPoint({x, y}) && Diagram().HitEndSquare({x, y}, window) &&
          window.endDrag.relationNode) {
        square = QPoint(x - sx, y - sy);
      }
    }
  }
  ASSERT_GE(square.x(), 0);
  // Queued first, because a question raised by the drop has to be answered before Drag returns.
  services_.QueueAnswer(Answer::Yes);
  Drag(Qt::RightButton, Qt::ControlModifier, square, PixelOf(c));
  EXPECT_EQ(ab->GetToClass(), c);
  (void)d;
}

TEST_F(QrvWindowTest, DeleteFromThePopupDeletesOnlyItsClass) {
  ModelClass* a = MakeClass("A", 1, 1);
  ModelClass* b = MakeClass("B", 3, 1);
  ModelClass* c = MakeClass("C", 5, 1);
  Show();
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, PixelOf(a));
  QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ControlModifier, PixelOf(b));
  // The popup answers 660 as a user would choose it.
  std::vector<int> ids;
  // Starts as true, so the later check for false also proves that the runner was called.
  bool firstEnabled = true;
  QString deleteText;
  ChildWindow::SetPopupRunner(*qrv, [&](QMenu& menu, QPoint) -> uint16_t {
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      ids.push_back(action->data().toInt());
      if (action->data().toInt() == 660) deleteText = action->text();
    }
    firstEnabled = menu.actions()[0]->isEnabled();
    return 660;
  });
  services_.QueueAnswer(Answer::Yes);
  // C is not selected while A and B are. Two classes left afterwards show that the command took
  // the box under the pointer, not the selection.
  QTest::mouseClick(Viewport(), Qt::RightButton, {}, PixelOf(c));
  // The runner refers to this test's local variables, so it is removed before they go.
  ChildWindow::SetPopupRunner(*qrv, nullptr);
  EXPECT_EQ(ids, (std::vector<int>{663, 718, 844, 660}));
  EXPECT_FALSE(firstEnabled);  // no class window yet
  EXPECT_EQ(deleteText, QStringLiteral("&Delete"));
  qrv->RebuildIfPending();
  EXPECT_EQ(ob.FindClassByQualifiedName("C"), nullptr);
  EXPECT_EQ(ob.GetClassList().Count(), 2);
  EXPECT_EQ(Diagram().Nodes().Count(), 2);
}

TEST_F(QrvWindowTest, CopyDiagramPutsThePictureOfTheWholeExtentOnTheClipboard) {
  MakeClass("A", 1, 1);
  MakeClass("B", 30, 20);  // far outside the window
  Show();
  QApplication::clipboard()->clear();
  EXPECT_TRUE(qrv->ExecuteCommand(709));
  const QImage image = QApplication::clipboard()->image();
  const Rectangle extent = qrv->Core().GetExtent();
  ASSERT_FALSE(image.isNull());
  // The extent's edges are inclusive: 0 to 99 would be 100 pixels wide.
  EXPECT_EQ(image.width(), extent.right - extent.left + 1);
  EXPECT_EQ(image.height(), extent.bottom - extent.top + 1);
  // B's box is drawn although the window never showed it.
  const int32_t cw = Diagram().GetCellWidth();
  const int32_t ch = Diagram().GetCellHeight();
  // The picture starts at the extent's corner, so diagram coordinates are shifted by it. A
  // lightness under 250 means something other than white was drawn at B's upper edge.
  EXPECT_LT(QColor(image.pixel(30 * cw - extent.left + 3, 20 * ch - extent.top + 1)).lightness(),
            250);
  EXPECT_TRUE(services_.MessagesOf(MessageKind::Error).empty());

  // One too large to make is refused with a message.
  MakeClass("Far", 2000000, 2000000);
  // Brings the extent up to date with the new class before the copy measures it.
  qrv->Core().Rebuild();
  QApplication::clipboard()->clear();
  // True here means the command was taken, not that a picture was made; the message and the empty
  // clipboard show the refusal.
  EXPECT_TRUE(qrv->ExecuteCommand(709));
  ASSERT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
  EXPECT_EQ(services_.MessagesOf(MessageKind::Error)[0].text, "Too large.");
  EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

}  // namespace
}  // namespace zuv::qrv_test
