// The quick-reference and query windows in the program's main window: the keys that open
// them, every item of their menu bar, and commands refused while a search lets events
// run.
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "app/frame_test_fixture.h"
#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_editor_factory.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/command_ids.h"
#include "frame/menu_tables.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/slot.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_hooks.h"
#include "objectbase/objectbase_kept_windows.h"
#include "support/model_builder.h"
#include "windows/ui/class_tree_window.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/query_window.h"
#include "windows/ui/quick_ref_and_query_windows.h"
#include "windows/ui/quick_ref_window.h"

namespace zuv::frame_test {
namespace {

// Rejects every modal dialog and closes every popup that an item opens.
class DialogCloser {
 public:
  // The timer also fires inside the nested event loop of a modal dialog or popup, so a command
  // that blocks there is released within some 5 ms. The connection ends with timer_, and so with
  // this object.
  DialogCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    timer_.start(5);
  }

 private:
  QTimer timer_;
};

// Looks at the content widget of each subwindow and returns the first of type W, or null if there
// is none. The result is owned by the main window's MDI area.
template <class W>
W* FindWindow(MainWindow& main) {
  for (QMdiSubWindow* sub : main.MdiArea()->subWindowList()) {
    if (auto* window = dynamic_cast<W*>(sub->widget())) return window;
  }
  return nullptr;
}

TEST_F(FrameTest, KeysOpenTheQuickReferenceAndTheQueryWindow) {
  GuiApplication& app = Start();
  RunPosted();
  ActivateWindow();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  QTest::keyClick(&Window(), Qt::Key_F5, Qt::ShiftModifier);
  auto* quickRef = FindWindow<QuickRefWindow>(Window());
  ASSERT_NE(quickRef, nullptr);
  // The window found in the MDI area and the one the registry holds must be the same object, not
  // two of a kind.
  EXPECT_EQ(ob.GetWindowRegistry().GetQuickRefWindow(), quickRef);
  EXPECT_TRUE(quickRef->IsWindowShown());
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::QuickRef));
  QTest::keyClick(&Window(), Qt::Key_F5);
  auto* query = FindWindow<QueryWindow>(Window());
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(ob.GetWindowRegistry().GetQueryWindow(), query);
  EXPECT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(MenuBarKind::Query));
  // Shows that the two menu bar checks above tell the windows apart.
  EXPECT_NE(&app.GetMenuBar(MenuBarKind::Query), &app.GetMenuBar(MenuBarKind::QuickRef));
  services_.QueueAnswer(Answer::No);
}

TEST_F(FrameTest, ClosingTheLastDiagramWindowClosesTheObjectbaseWithItsOtherWindows) {
  GuiApplication& app = Start();
  RunPosted();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  auto* tree = dynamic_cast<ClassTreeWindow*>(Window().ActiveChild());
  ASSERT_NE(tree, nullptr);
  ShowQuickRefWindow(ob);
  ShowQueryWindow(ob);
  tree->SubWindow()->close();
  RunPosted();
  EXPECT_TRUE(app.Core().Objectbases().empty());
  // Qt keeps deleteLater requests as DeferredDelete events; sending them here destroys the closed
  // windows before the MDI area is searched. The reference ob must not be used any more at this
  // point.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FindWindow<QueryWindow>(Window()), nullptr);
  EXPECT_EQ(FindWindow<QuickRefWindow>(Window()), nullptr);
}

TEST_F(FrameTest, EveryItemOfTheQuickReferenceAndQueryBarsActsOrIsDisabled) {
  GuiApplication& app = StartShown();
  ScopedHooks<ModelHooks> noEditors(HandedModelHooks(), WithoutModelEditors);
  ScopedHooks<ObjectbaseHooks> noClassOperations(HandedObjectbaseHooks(),
                                                 [](ObjectbaseHooks& objectbase) {
                                                   objectbase.classOperations = nullptr;
                                                   objectbase.dialogs.modulesWindow = nullptr;
                                                 });
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  // Gives the class count below something to lose if a disabled command acts after all.
  AddClass(ob, "Kept");
  ShowQuickRefWindow(ob);
  ShowQueryWindow(ob);
  auto* quickRef = dynamic_cast<QuickRefWindow*>(ob.GetWindowRegistry().GetQuickRefWindow());
  auto* query = dynamic_cast<QueryWindow*>(ob.GetWindowRegistry().GetQueryWindow());
  ASSERT_NE(quickRef, nullptr);
  ASSERT_NE(query, nullptr);
  // Then the objectbase's dialogs go too: what needs them must be disabled. The windows
  // themselves stay open, their own entries taken away as well.
  ScopedHooks<ObjectbaseHooks> noDialogs(
      HandedObjectbaseHooks(), [](ObjectbaseHooks& objectbase) { objectbase.dialogs = {}; });
  // Commands that would end the session or change how many objectbases are open, which the loop
  // requires to stay at one. Their enabled state is still read, but they are not executed.
  const std::set<uint16_t> notRun = {kCmdClose,  kCmdCloseAll, kCmdShutdown,
                                     kCmdLogout, kCmdNew,      kCmdOpen};
  // Ids that must be disabled on both bars while the hooks are withdrawn. The set is compared with
  // seenNeeding after each bar, so an id that is absent from the bar fails the test too.
  const std::set<uint16_t> needInterface = {656, 690, 740, 749, 750, 766, 769, 775, 8843};
  struct Case {
    MenuBarKind kind;
    ChildWindow* window;
  };
  DialogCloser closer;
  for (const Case& c : {Case{MenuBarKind::QuickRef, quickRef}, Case{MenuBarKind::Query, query}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Repeated before every item, since the command run before it may have activated another
    // window, and the enabled states follow the active one.
    auto activate = [&] {
      c.window->ShowWindow();
      Window().MdiArea()->setActiveSubWindow(c.window->SubWindow());
      QCoreApplication::processEvents();
    };
    activate();
    ASSERT_EQ(app.InstalledMenuBar(), &app.GetMenuBar(c.kind));
    // The ids are copied first, so that no command runs while the bar's own list is being
    // iterated.
    std::vector<uint16_t> ids;
    for (const auto& [id, action] : app.GetMenuBar(c.kind).ItemList()) ids.push_back(id);
    std::set<uint16_t> seenNeeding;
    for (uint16_t id : ids) {
      SCOPED_TRACE(id);
      activate();
      ASSERT_EQ(Window().ActiveChild(), c.window);
      app.UpdateCommandStates();
      const bool enabled = Item(id)->isEnabled();
      if (needInterface.count(id)) {
        seenNeeding.insert(id);
        EXPECT_FALSE(enabled);
      }
      if (notRun.count(id)) continue;
      const int classes = ob.GetClassList().Count();
      const bool handled = Window().ExecuteCommand(id);
      if (enabled) {
        EXPECT_TRUE(handled);
      } else {
        // For a disabled item the return value is left open; what counts is that no class was
        // added or removed.
        EXPECT_EQ(ob.GetClassList().Count(), classes);
      }
      // These stop the test at once, because the next pass uses the objectbase and both windows
      // again.
      ASSERT_EQ(app.Core().Objectbases().size(), 1u);
      ASSERT_EQ(ob.GetWindowRegistry().GetQuickRefWindow(), quickRef);
      ASSERT_EQ(ob.GetWindowRegistry().GetQueryWindow(), query);
    }
    EXPECT_EQ(seenNeeding, needInterface);
  }
  services_.QueueAnswer(Answer::No);
}

TEST_F(FrameTest, CommandsThatChangeTheObjectbaseAreRefusedWhileASearchRuns) {
  GuiApplication& app = StartShown();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase& ob = *app.Core().GetCurrentObjectbase();
  auto* tree = dynamic_cast<ClassTreeWindow*>(Window().ActiveChild());
  ASSERT_NE(tree, nullptr);
  ModelClass* big = AddClass(ob, "big");
  // The slots are named s0 to s299 and the class is "big", so the pattern "s*" typed below gives
  // exactly 300 rows.
  for (int i = 0; i < 300; ++i) AddSlot(big, "s" + std::to_string(i), SlotKind::kInteger);
  // The tree has to show the new class before Select All can pick it for the delete commands.
  ob.UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  tree->Viewport()->repaint();
  QCoreApplication::processEvents();
  ASSERT_TRUE(tree->ExecuteCommand(kCmdSelectAll));
  ASSERT_TRUE(Window().ExecuteCommand(kCmdQuery));
  auto* query = dynamic_cast<QueryWindow*>(ob.GetWindowRegistry().GetQueryWindow());
  ASSERT_NE(query, nullptr);
  // With no interval to wait for, the search yields however fast it runs, so the hook is sure to
  // be called.
  QueryWindow::SetYieldInterval(0);
  int refused = 0;
  services_.SetYieldHook([&] {
    // Only the first yield acts. The counter is raised before the commands run, so a yield from
    // within them returns here as well.
    if (refused > 0) return;
    ++refused;
    // The user deletes the selected classes in the class tree meanwhile (by the menu
    // and by the tree's popup), and closes the objectbase: each would ask, and a Yes
    // would do it.
    const int asked = services_.UnexpectedQuestions();
    // If a question were asked after all, Yes would let the command go through and the counts at
    // the end would show it.
    services_.SetDefaultAnswer(Answer::Yes);
    Window().MdiArea()->setActiveSubWindow(tree->SubWindow());
    // A refused command still counts as handled, hence true here, whereas QueryClose reports its
    // refusal as false.
    EXPECT_TRUE(Window().ExecuteCommand(kCmdDelete));
    EXPECT_TRUE(Window().ExecuteCommand(kCmdClose));
    EXPECT_TRUE(tree->Dispatch(kCmdDelete));
    EXPECT_FALSE(tree->QueryClose());
    services_.SetDefaultAnswer(Answer::Cancel);
    // An unchanged number of questions means the refusal came before the user was asked anything.
    EXPECT_EQ(services_.UnexpectedQuestions(), asked);
  });
  query->ShowWindow();
  QTest::keyClicks(query->QueryField()->lineEdit(), "s*");
  // The whole search runs inside this click, the hook included, so the results can be read
  // straight after it.
  QTest::mouseClick(query->SearchButton(), Qt::LeftButton);
  services_.SetYieldHook({});
  // The interval is static and would otherwise carry over into later tests.
  QueryWindow::SetYieldInterval(YieldPacer::kDefaultIntervalMicros);
  // Proves that the hook ran; without it the expectations inside would be skipped unnoticed.
  EXPECT_EQ(refused, 1);
  ASSERT_EQ(app.Core().Objectbases().size(), 1u);
  EXPECT_EQ(ob.GetClassList().Count(), 1);
  EXPECT_EQ(big->Slots().Count(), 300);
  EXPECT_EQ(query->Results()->List().GetRowCount(), 300);
  const std::vector<std::string>& status = services_.StatusTexts();
  EXPECT_TRUE(std::any_of(status.begin(), status.end(), [](const std::string& text) {
    return text.find("busy") != std::string::npos;
  }));
  // Afterwards the same command acts.
  services_.QueueAnswer(Answer::Yes);
  // The same steps now delete the class, so the refusal was due to the running search and not to a
  // missing selection.
  Window().MdiArea()->setActiveSubWindow(tree->SubWindow());
  ASSERT_TRUE(tree->ExecuteCommand(kCmdSelectAll));
  EXPECT_TRUE(Window().ExecuteCommand(kCmdDelete));
  EXPECT_EQ(ob.GetClassList().Count(), 0);
  services_.QueueAnswer(Answer::No);
}

}  // namespace
}  // namespace zuv::frame_test
