// The class list beside a diagram window and the overview of its whole extent.
#include <QImage>

#include "foundation/ui/list_box_widget.h"
#include "model/view.h"
#include "windows_ui/diagram_window_fixture.h"

namespace zuv::diagram_test {
namespace {

using ListAndOverview = DiagramFixture;

std::vector<std::string> Entries(ListWindow& list) {
  std::vector<std::string> names;
  for (uint16_t i = 0; i < list.Holder().GetEntryCount(); ++i) {
    names.push_back(list.Holder().GetEntryText(i));
  }
  return names;
}

TEST_F(ListAndOverview, TheListShowsTheDiagramsClassesOrAll) {
  ModelClass* a = MakeClass("A");
  MakeClass("B");
  ModelClass* c = MakeClass("C");
  auto* view = new View();
  view->AddClass(a, true);
  view->AddClass(c, true);
  ob_->GetViewList().Append(view);
  ClassTreeWindow* window = OpenTree();
  window->SetViewExclusive(true);
  window->SetView(view);
  window->Rebuild();
  ASSERT_TRUE(window->ExecuteCommand(kCmdClassList));
  ListWindow* list = window->GetListWindow();
  ASSERT_TRUE(list->IsWindowShown());
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(window->IsCommandChecked(kCmdClassList), true);
  ASSERT_TRUE(list->ExecuteCommand(kCmdShowAllClasses));
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(list->IsCommandChecked(kCmdShowAllClasses), true);
  // A class that goes leaves the list.
  list->ForgetObject(c);
  EXPECT_EQ(Entries(*list), (std::vector<std::string>{"A", "B"}));
  // Closing the list through its frame hides it and clears the mark.
  EXPECT_FALSE(list->SubWindow()->close());
  EXPECT_FALSE(list->IsWindowShown());
  EXPECT_EQ(window->IsCommandChecked(kCmdClassList), false);
  EXPECT_EQ(window->GetListWindow(), list);  // not deleted
  window->SetView(nullptr);
}

TEST_F(ListAndOverview, SelectingEntriesScrollsToEachInTurn) {
  std::vector<ModelClass*> classes;
  for (int i = 0; i < 40; ++i) classes.push_back(MakeClass("C" + std::to_string(i)));
  ClassTreeWindow* window = OpenTree(QSize(300, 200));
  window->ShowClassList(true);
  ListWindow* list = window->GetListWindow();
  // Beside the diagram, so that the pointer reaches the boxes.
  window->SubWindow()->move(0, 0);
  list->SubWindow()->setGeometry(400, 0, 200, 300);
  // Select three entries at once, as a multiple selection does, then report it.
  ControlHolder& holder = list->Holder();
  for (uint16_t pos : {5, 20, 30}) holder.SelectEntryPos(pos, true);
  holder.GetControl()->CallSelectHandler();
  const Rectangle last = NodeOf(*window, classes[30])->Rect();
  EXPECT_EQ(window->ScrollPosition().y,
            std::min(last.top, window->ScrollArea()->verticalScrollBar()->maximum()));
  // The pointer over a box selects its entry.
  holder.SetNoSelection();
  window->ScrollToPoint({0, 0});
  Settle(*window);
  EXPECT_FALSE(window->IsRedrawPending());
  QTest::mouseMove(window->Viewport(), At(*window, classes[1]));
  EXPECT_EQ(window->HoverNode(), NodeOf(*window, classes[1]));
  EXPECT_EQ(holder.GetSelectEntryCount(), 1);
  EXPECT_EQ(holder.GetSelectEntry(), "C1");
}

TEST_F(ListAndOverview, OverviewFrameFollowsAndStopsAtTheEdge) {
  for (int i = 0; i < 30; ++i) MakeClass("Class" + std::to_string(i));
  ClassTreeWindow* window = OpenTree(QSize(300, 200));
  // Twice: shown, then hidden; the mark follows.
  ASSERT_TRUE(window->ExecuteCommand(kCmdOverview));
  ZoomWindow* zoom = window->GetZoomWindow();
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(zoom->IsWindowShown());
  EXPECT_EQ(window->IsCommandChecked(kCmdOverview), true);
  ASSERT_TRUE(window->ExecuteCommand(kCmdOverview));
  EXPECT_FALSE(zoom->IsWindowShown());
  EXPECT_EQ(window->IsCommandChecked(kCmdOverview), false);
  // Closing its frame hides it; the command shows the same one again.
  window->ShowOverview(true);
  EXPECT_FALSE(zoom->SubWindow()->close());
  EXPECT_EQ(window->IsCommandChecked(kCmdOverview), false);
  ASSERT_TRUE(window->ExecuteCommand(kCmdOverview));
  EXPECT_EQ(window->GetZoomWindow(), zoom);
  EXPECT_TRUE(zoom->IsWindowShown());

  // The scroll bars move the frame.
  window->ScrollArea()->verticalScrollBar()->setValue(120);
  EXPECT_EQ(zoom->ViewOrigin().y, 120);
  // Dragging past the bottom right stops the frame at the extent's edge.
  zoom->resize(100, 100);
  QTest::mousePress(zoom, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(zoom, QPoint(99, 99));
  QTest::mouseRelease(zoom, Qt::LeftButton, {}, QPoint(99, 99));
  const Rectangle extent = window->GetExtent();
  const Rectangle area = window->GetOutputArea();
  EXPECT_EQ(zoom->ViewOrigin().y, extent.bottom - area.Height());
  EXPECT_EQ(zoom->ViewOrigin().x, std::max(extent.left, extent.right - area.Width()));
  EXPECT_EQ(window->ScrollPosition().y,
            std::min(zoom->ViewOrigin().y, window->ScrollArea()->verticalScrollBar()->maximum()));
}

TEST_F(ListAndOverview, TinyOrEmptyOverviewsDrawNothing) {
  MakeClass("A");
  ClassTreeWindow* window = OpenTree();
  window->ShowOverview(true);
  ZoomWindow* zoom = window->GetZoomWindow();
  for (QSize size : {QSize(1, 1), QSize(0, 5), QSize(5, 0)}) {
    zoom->resize(size);
    zoom->repaint();
  }
  // An empty extent: nothing to scale, and a press moves nothing.
  window->UpdateScrollRanges(Rectangle(0, 0, -32767, -32767));
  zoom->resize(50, 50);
  const QImage image = zoom->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(25, 25)).lightness(), 255);
  QTest::mouseClick(zoom, Qt::LeftButton, {}, QPoint(25, 25));
  EXPECT_EQ(window->ScrollPosition(), (Point{0, 0}));
}

}  // namespace
}  // namespace zuv::diagram_test
