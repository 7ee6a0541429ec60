// Every document window opens at least at the size it asks for and never below what its
// controls need, in its frame of the main window's MDI area, and a layout entry too small
// for the controls is raised to what they need.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTest>

#include <functional>

#include "app/frame_test_fixture.h"
#include "editor/ui/application_editors.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/command_ids.h"
#include "model/model_class.h"
#include "objectbase/objectbase_kept_windows.h"
#include "support/model_builder.h"
#include "windows/ui/class_window.h"
#include "windows/ui/diagram_window.h"
#include "windows/ui/list_window.h"
#include "windows/ui/query_window.h"
#include "windows/ui/quick_ref_window.h"
#include "windows/ui/window_geometry.h"
#include "windows/ui/zoom_window.h"

namespace zuv::frame_test {
namespace {

// Opens document windows in a shown main window of 1200 by 900 and measures them against fixed
// sizes and against their own minimumSizeHint(). OpenObjectbase() supplies an objectbase with the
// class Shape; a test then opens a window through its public function and looks it up afterwards.
// FindWindow() goes through the subwindows of the MDI area and returns the first whose widget is a
// W, or null, so callers check the result first. Events are processed between opening or resizing
// a window and measuring it, because Qt delivers posted layout requests from the event loop.
template <class W>
W* FindWindow(MainWindow& main) {
  for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
    if (auto* window = dynamic_cast<W*>(sub->widget())) return window;
  }
  return nullptr;
}

// Searches the objectbase's own window registry, not the MDI area. It opens nothing: a diagram has
// to exist already, which the tests expect of the New command in OpenObjectbase(). Null when there
// is none.
DiagramWindow* FirstDiagram(Objectbase& ob) {
  for (DocumentWindow* window : ob.GetWindowRegistry().Windows()) {
    if (auto* diagram = dynamic_cast<DiagramWindow*>(window)) return diagram;
  }
  return nullptr;
}

// Every embedded text control of the window shows a few lines.
void ExpectRoomyTextControls(QWidget& window) {
  for (SourceEditControl* text : window.findChildren<SourceEditControl*>()) {
    // isVisibleTo() asks whether the control would show if the window did, so controls hidden on
    // purpose are not measured.
    if (!text->isVisibleTo(&window)) continue;
    const int line = text->fontMetrics().height();
    EXPECT_GE(text->height(), 3 * line) << text->objectName().toStdString();
    EXPECT_GE(text->width(), 10 * text->fontMetrics().horizontalAdvance(QLatin1Char('x')));
  }
}

class WindowSizesTest : public FrameTest {
 protected:
  // The tests rely on Shape being there: the class window case opens the first class of the list,
  // and the query test searches for this name.
  Objectbase& OpenObjectbase() {
    GuiApplication& app = StartShown(1200, 900);
    EXPECT_TRUE(Window().ExecuteCommand(kCmdNew));
    Objectbase& ob = *app.Core().GetCurrentObjectbase();
    ModelClass* cls = AddClass(ob, "Shape");
    AddSlot(cls, "width", SlotKind::kInteger);
    return ob;
  }
};

TEST_F(WindowSizesTest, EveryWindowOpensAtItsSizeAndAboveWhatItsControlsNeed) {
  Objectbase& ob = OpenObjectbase();
  // The windows are opened by functions so that each opens in its turn inside the loop, under its
  // own trace. A function returning null ends the test at the first assertion after the call.
  struct Case {
    const char* what;
    std::function<ChildWindow*()> open;
    QSize least;      // what the window asks for
    bool frameSized;  // the size is the frame's rather than the window's own
  };
  // Nothing closes a window between the cases, so later ones open beside the earlier ones. Class
  // list and overview are reached through the same diagram that the first case measures.
  const Case cases[] = {
      {"class tree", [&]() -> ChildWindow* { return FirstDiagram(ob); }, {400, 300}, false},
      {"class list",
       [&]() -> ChildWindow* {
         FirstDiagram(ob)->ShowClassList(true);
         return FirstDiagram(ob)->GetListWindow();
       },
       {200, 300},
       false},
      {"overview",
       [&]() -> ChildWindow* {
         FirstDiagram(ob)->ShowOverview(true);
         return FirstDiagram(ob)->GetZoomWindow();
       },
       {200, 150},
       false},
      {"class window",
       [&]() -> ChildWindow* {
         ob.GetClassList().GoFirst()->ShowClassWindow();
         return FindWindow<ClassWindow>(Window());
       },
       {560, 460},
       true},
      {"quick reference",
       [&]() -> ChildWindow* {
         ShowQuickRefWindow(ob);
         return FindWindow<QuickRefWindow>(Window());
       },
       {600, 420},
       false},
      {"query",
       [&]() -> ChildWindow* {
         ShowQueryWindow(ob);
         return FindWindow<QueryWindow>(Window());
       },
       {600, 420},
       false},
      {"editor",
       [&]() -> ChildWindow* {
         return EditorWindow::OpenInArea(*Window().MdiArea(), app_->Editors()->Manager());
       },
       {640, 420},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChildWindow* window = c.open();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = window->SubWindow();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isVisible());
    // A frame also holds the title bar and borders. For the class window 560 by 460 covers the
    // whole frame, so the widget inside may be smaller than that.
    const QSize shown = c.frameSized ? sub->size() : window->size();
    EXPECT_GE(shown.width(), c.least.width());
    EXPECT_GE(shown.height(), c.least.height());
    // QWidget gives an invalid hint when it has no layout; there is then no minimum to compare
    // with.
    const QSize need = window->minimumSizeHint();
    if (need.isValid()) {
      EXPECT_GE(window->width(), need.width());
      EXPECT_GE(window->height(), need.height());
    }
    ExpectRoomyTextControls(*window);
  }
}

TEST_F(WindowSizesTest, ALayoutEntryTooSmallGetsWhatTheControlsNeed) {
  Objectbase& ob = OpenObjectbase();
  ShowQueryWindow(ob);
  ShowQuickRefWindow(ob);
  // The element type is spelled out because the two pointers have different types, from which a
  // plain braced list could not be deduced.
  for (ChildWindow* window : std::initializer_list<ChildWindow*>{
           FindWindow<QueryWindow>(Window()), FindWindow<QuickRefWindow>(Window())}) {
    ASSERT_NE(window, nullptr);
    LayoutGeometry g;
    g.left = 10;
    g.top = 10;
    // 60 by 50 is meant to be less than either window needs, so the sizes checked below must come
    // from the controls and not from this entry.
    g.width = 60;
    g.height = 50;
    ApplyWindowGeometry(window, g);
    QCoreApplication::processEvents();
    EXPECT_GE(window->width(), window->minimumSizeHint().width());
    EXPECT_GE(window->height(), window->minimumSizeHint().height());
    ExpectRoomyTextControls(*window);
  }
}

TEST_F(WindowSizesTest, QueryWindowKeepsItsSplitterAtHalfAndSearchesOnReturn) {
  Objectbase& ob = OpenObjectbase();
  ShowQueryWindow(ob);
  QueryWindow* query = FindWindow<QueryWindow>(Window());
  ASSERT_NE(query, nullptr);
  QCoreApplication::processEvents();
  // The labels show their whole text.
  for (QLabel* label : query->findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
  }
  // Maximised, both panes share the width; the result list does not stay narrow.
  query->SubWindow()->showMaximized();
  QCoreApplication::processEvents();
  const QList<int> sizes = query->Splitter()->sizes();
  ASSERT_EQ(sizes.size(), 2);
  // A third is the bound, which leaves room for the handle and rounding: in a window 1200 wide
  // each pane must get at least 400.
  EXPECT_GE(sizes[0], query->width() / 3);
  EXPECT_GE(sizes[1], query->width() / 3);

  // Return in the name field searches as the Search button does.
  Window().activateWindow();
  // Qt gives a widget the keyboard focus only in the active window, so the activation has to
  // arrive before setFocus().
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  query->QueryField()->setFocus();
  QTest::keyClicks(query->QueryField(), "Shape");
  QTest::keyClick(query->QueryField(), Qt::Key_Return);
  // No events are processed between the key and this check, so the search must have filled the
  // list by the time keyClick() returns. Shape itself gives the one row required.
  EXPECT_GE(query->Results()->List().GetRowCount(), 1);
}

}  // namespace
}  // namespace zuv::frame_test
