// The diagram windows' shared base: redraw requests done once at the paint, scroll
// ranges and automatic scrolling, and the close rule that ties an objectbase to its last
// diagram window, and what a screen reader reads of a diagram.
#include "windows_ui/diagram_window_fixture.h"

#include <QAccessible>

namespace zuv::diagram_test {
namespace {

using DiagramBase = DiagramFixture;

TEST_F(DiagramBase, RedrawRequestsBeforeAPaintRebuildOnce) {
  MakeClass("A");
  ClassTreeWindow* window = OpenTree();
  constexpr RedrawKind kRebuild = RedrawKind::kRebuild;
  constexpr RedrawKind kRepaint = RedrawKind::kRepaint;
  struct Case {
    std::vector<RedrawKind> requests;
    int rebuilds;
  };
  const Case cases[] = {
      {{kRebuild, kRebuild, kRepaint}, 1},  // a pending rebuild is never weakened to a repaint
      {{kRepaint, kRebuild}, 1},            // a repaint becomes a rebuild
      {{kRepaint, kRepaint}, 0},
  };
  for (const Case& c : cases) {
    const int before = window->RebuildCount();
    for (RedrawKind kind : c.requests) window->RequestRedraw(kind);
    EXPECT_TRUE(window->IsRedrawPending());
    EXPECT_EQ(window->RebuildCount(), before);  // nothing before the paint
    Settle(*window);
    EXPECT_FALSE(window->IsRedrawPending());
    EXPECT_EQ(window->RebuildCount() - before, c.rebuilds);
  }
}

TEST_F(DiagramBase, ScrollRangesFollowTheExtent) {
  ClassTreeWindow* window = OpenTree();
  const Rectangle area = window->GetOutputArea();
  QScrollBar* h = window->ScrollArea()->horizontalScrollBar();
  QScrollBar* v = window->ScrollArea()->verticalScrollBar();
  // Smaller than the visible area: one position, at the extent's near edges.
  window->UpdateScrollRanges(Rectangle(10, 20, 100, 100));
  EXPECT_EQ(h->minimum(), 10);
  EXPECT_EQ(h->maximum(), 10);
  EXPECT_EQ(v->minimum(), 20);
  EXPECT_EQ(v->maximum(), 20);
  // Larger: the far edge less the visible size.
  window->UpdateScrollRanges(Rectangle(0, 0, 3000, 2000));
  EXPECT_EQ(h->maximum(), 3000 - area.Width());
  EXPECT_EQ(v->maximum(), 2000 - area.Height());
  // The empty extent and 32-bit coordinates past 16 bits.
  window->UpdateScrollRanges(Rectangle(0, 0, -32767, -32767));
  EXPECT_EQ(h->maximum(), 0);
  window->UpdateScrollRanges(Rectangle(0, 0, 100000, 50));
  EXPECT_EQ(h->maximum(), 100000 - area.Width());
  window->ScrollToPoint({70000, 0});
  EXPECT_EQ(window->ScrollPosition().x, 70000);
  EXPECT_EQ(window->ToLogical({5, 5}).x, 70005);
}

TEST_F(DiagramBase, AutoScrollStepsThenTheRestThenStops) {
  ClassTreeWindow* window = OpenTree();
  const Rectangle area = window->GetOutputArea();
  window->UpdateScrollRanges(Rectangle(0, 0, area.Width() + 300, area.Height()));
  QScrollBar* h = window->ScrollArea()->horizontalScrollBar();
  ASSERT_EQ(h->maximum(), 300);
  const Point beyond{area.right + 200, area.Height() / 2};
  std::vector<int> positions;
  for (int i = 0; i < 4; ++i) {
    window->AutoScroll(beyond);
    positions.push_back(h->value());
  }
  EXPECT_EQ(positions, (std::vector<int>{128, 256, 300, 300}));
  // Inside the output area nothing scrolls; to the left it steps back.
  window->AutoScroll({area.Width() / 2, area.Height() / 2});
  EXPECT_EQ(h->value(), 300);
  window->AutoScroll({-50, area.Height() / 2});
  EXPECT_EQ(h->value(), 300 - DiagramWindow::kAutoScrollStep);
  EXPECT_EQ(window->ScrollArea()->verticalScrollBar()->value(), 0);
}

TEST_F(DiagramBase, ClosingTheLastWindowClosesTheObjectbase) {
  MakeClass("A");
  ClassTreeWindow* first = OpenTree();
  QPointer<ClassTreeWindow> second = OpenTree();
  QPointer<QMdiSubWindow> secondFrame = second->SubWindow();
  // One of two: only that window goes, later.
  EXPECT_TRUE(secondFrame->close());
  EXPECT_FALSE(ob_->GetWindowRegistry().Has(second.data()));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(ob_->GetWindowRegistry().Count(), 1);

  // The last one: the objectbase asks to save; Cancel keeps everything.
  ob_->SetModified();
  services_.QueueAnswer(Answer::Cancel);
  QPointer<ClassTreeWindow> last = first;
  EXPECT_FALSE(first->SubWindow()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(last.isNull());
  EXPECT_EQ(app_.Objectbases().size(), 1u);

  // No: the objectbase closes and its window goes with it, after the handler.
  services_.QueueAnswer(Answer::No);
  EXPECT_FALSE(first->SubWindow()->close());
  EXPECT_TRUE(app_.Objectbases().empty());
  EXPECT_FALSE(last.isNull());  // not inside its own handler
  EXPECT_EQ(last->GetObjectbase(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(last.isNull());
  EXPECT_TRUE(area_.subWindowList().isEmpty());
}

// A screen reader finds the diagram's painted area, named by the window, with the class
// boxes as its children: their names, their places on the screen and their selection.
TEST_F(DiagramBase, AScreenReaderReadsTheClassBoxes) {
  ModelClass* a = MakeClass("Alpha");
  ModelClass* b = MakeClass("Beta");
  Inherit(b, a);
  ClassTreeWindow* window = OpenTree(QSize(600, 400));
  Click(*window, At(*window, b));
  QAccessibleInterface* diagram = QAccessible::queryAccessibleInterface(window->Viewport());
  ASSERT_NE(diagram, nullptr);
  EXPECT_EQ(diagram->role(), QAccessible::Canvas);
  EXPECT_EQ(diagram->text(QAccessible::Name), window->windowTitle());
  ASSERT_EQ(diagram->childCount(), 2);
  for (const ModelClass* cls : {a, b}) {
    const QPoint centre = window->Viewport()->mapToGlobal(At(*window, cls));
    QAccessibleInterface* box = diagram->childAt(centre.x(), centre.y());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name).toStdString(), cls->GetName().Str());
    EXPECT_EQ(box->role(), QAccessible::Graphic);
    EXPECT_TRUE(box->rect().contains(centre));
    EXPECT_EQ(box->state().selected, cls == b);
    EXPECT_EQ(box->parent(), diagram);
    EXPECT_EQ(diagram->child(diagram->indexOfChild(box)), box);
  }
}

}  // namespace
}  // namespace zuv::diagram_test
